/*
 * Builds the graph of all boards reachable from the start once, then plays many random games on it
 * as plain index hops, so no board is copied during play. Explore numbers the states, with 0 for
 * the start, and marks those from which a win can still be reached. MedianMoves answers the
 * trivial cases from state 0, then simulates the games and takes the median length.
 */
#include "app/leveltool/RandomPlayer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace leveltool {
namespace {

// The reachable states of a level, each with its legal moves and whether a win can follow.
struct StateGraph {
    // The four vectors run parallel: index s means the same state in each of them.
    std::vector<std::vector<int>> counts;
    std::vector<std::vector<int>> next;  // successor state per legal move
    std::vector<bool> won;
    std::vector<bool> canWin;
};

StateGraph Explore(const game::PourPuzzle& puzzle) {
    StateGraph graph;
    std::map<std::vector<int>, int> index;
    auto add = [&](const std::vector<int>& state) {
        // emplace leaves an existing entry alone, so the proposed id, the next free index, counts
        // only for a new state.
        auto [it, fresh] = index.emplace(state, static_cast<int>(graph.counts.size()));
        if (fresh) {
            graph.counts.push_back(state);
            graph.next.emplace_back();
            graph.won.push_back(game::BoardModel(puzzle.capacity, puzzle.target, state).Won());
        }
        return it->second;
    };
    add(puzzle.start);
    // The loop is its own queue: add appends to counts while it runs, so the size must be read
    // again each round.
    for (size_t s = 0; s < graph.counts.size(); ++s) {
        if (graph.won[s]) continue;  // a win ends the level
        const game::BoardModel board(puzzle.capacity, puzzle.target, graph.counts[s]);
        for (const game::PourMove& move : board.LegalPours()) {
            game::BoardModel after = board;
            after.MakePour(move);
            // add may reallocate graph.next, so the id is fetched before next[s] is indexed.
            const int id = add(after.rings());
            graph.next[s].push_back(id);
        }
    }
    // Backwards from the wins: every state with a path to one.
    std::vector<std::vector<int>> preds(graph.counts.size());
    for (size_t s = 0; s < graph.next.size(); ++s)
        for (const int t : graph.next[s]) preds[static_cast<size_t>(t)].push_back(static_cast<int>(s));
    graph.canWin.assign(graph.counts.size(), false);
    std::deque<int> open;
    for (size_t s = 0; s < graph.won.size(); ++s)
        if (graph.won[s]) {
            graph.canWin[s] = true;
            open.push_back(static_cast<int>(s));
        }
    while (!open.empty()) {
        const int s = open.front();
        open.pop_front();
        // canWin is set as a state is queued, so no state enters twice and cycles of moves still
        // end.
        for (const int p : preds[static_cast<size_t>(s)])
            if (!graph.canWin[static_cast<size_t>(p)]) {
                graph.canWin[static_cast<size_t>(p)] = true;
                open.push_back(p);
            }
    }
    return graph;
}

}  // namespace

int RandomPlayer::MedianMoves(const game::PourPuzzle& puzzle) const {
    const StateGraph graph = Explore(puzzle);
    if (graph.won[0]) return 0;
    // Past this line state 0 can win, so a retry always lands on a playable state and the
    // uncounted `continue` below cannot spin.
    if (!graph.canWin[0]) return -1;
    // Seeded anew on each call, so the same puzzle and options give the same median.
    std::mt19937_64 random(options_.seed);
    std::vector<int> lengths;
    for (int play = 0; play < options_.plays; ++play) {
        size_t state = 0;
        int moves = 0;
        while (!graph.won[state] && moves < options_.moveLimit) {
            if (!graph.canWin[state] || graph.next[state].empty()) {
                state = 0;  // stuck: retry
                continue;
            }
            const std::vector<int>& choices = graph.next[state];
            state = static_cast<size_t>(choices[static_cast<size_t>(random() % choices.size())]);
            ++moves;
        }
        lengths.push_back(moves);
    }
    // With 201 plays this is index 100, the middle one; an even number of plays gives the upper of
    // the two middle lengths.
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2), lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace leveltool
