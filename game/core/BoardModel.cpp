/*
 * Applies the pour rule to ring counts. Tap and direct callers both reach MakePour, which asks
 * PourSize for the amount, so the counts change only for an accepted move. Each pour is recorded
 * with its amount, and TakeBack undoes them from the newest backwards.
 */
#include "game/core/BoardModel.h"

#include <utility>

namespace game {

BoardModel::BoardModel(std::vector<int> capacity, std::vector<int> target, std::vector<int> rings)
    : capacity_(std::move(capacity)), target_(std::move(target)), rings_(std::move(rings)) {
    // capacity_ sets the pillar count: shorter lists are filled with 0 and longer ones are cut.
    target_.resize(capacity_.size(), 0);
    rings_.resize(capacity_.size(), 0);
}

BoardModel BoardModel::FromLevel(const Leves& level) {
    std::vector<int> capacity, target, rings;
    for (const game::rows& pillar : level.rows) {
        capacity.push_back(pillar.tall);
        target.push_back(pillar.target);
        rings.push_back(pillar.circle);
    }
    return BoardModel(std::move(capacity), std::move(target), std::move(rings));
}

bool BoardModel::Won() const {
    for (int p = 0; p < pillars(); ++p)
        if (!Satisfied(p)) return false;
    return true;
}

int BoardModel::PourSize(PourMove move) const {
    if (!Has(move.from) || !Has(move.to) || move.from == move.to) return 0;
    return RingsPoured(Rings(move.from), Room(move.to));
}

int BoardModel::MakePour(PourMove move) {
    const int carried = PourSize(move);
    if (carried == 0) return 0;
    rings_[static_cast<size_t>(move.from)] -= carried;
    rings_[static_cast<size_t>(move.to)] += carried;
    history_.push_back({move, carried});
    lifted_.reset();
    return carried;
}

std::vector<PourMove> BoardModel::LegalPours() const {
    std::vector<PourMove> legal;
    for (int from = 0; from < pillars(); ++from)
        for (int to = 0; to < pillars(); ++to)
            if (PourSize({from, to}) > 0) legal.push_back({from, to});
    return legal;
}

BoardModel::TapResult BoardModel::Tap(int pillar) {
    TapResult result;
    result.pillar = pillar;
    if (!Has(pillar)) return result;
    if (!lifted_) {
        if (Rings(pillar) > 0) {
            lifted_ = pillar;
            result.kind = TapKind::Lift;
        }
        return result;
    }
    if (*lifted_ == pillar) {
        lifted_.reset();
        result.kind = TapKind::DropBack;
        return result;
    }
    const PourMove move{*lifted_, pillar};
    result.pour.move = move;
    // A lifted pillar holds rings and differs from the tapped one by now, so room is the last
    // condition left and MakePour below carries at least one ring.
    if (Room(pillar) <= 0) {
        result.kind = TapKind::Refused;
        return result;
    }
    result.pour.rings = MakePour(move);
    result.kind = TapKind::Poured;
    return result;
}

std::optional<BoardModel::Pour> BoardModel::TakeBack() {
    lifted_.reset();
    if (history_.empty()) return std::nullopt;
    const Pour last = history_.back();
    history_.pop_back();
    // The recorded amount makes the undo exact: 3 rings poured into a room of 2 carried 2, so 2
    // return to the 1 left behind.
    rings_[static_cast<size_t>(last.move.to)] -= last.rings;
    rings_[static_cast<size_t>(last.move.from)] += last.rings;
    return last;
}

}  // namespace game
