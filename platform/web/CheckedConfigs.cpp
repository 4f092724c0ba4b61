/*
 * Turns level and layout records into a flat run of bytes and back. Writer appends 32-bit words
 * and Reader takes them off in the same order, checking the bytes left before each one. No field
 * names or types are stored, so the encoder and the two read functions must list the same fields
 * in the same order. One level with two pillars and no layouts takes 5 + 4 + 20 + 24 + 4 = 57
 * bytes.
 */
#include "platform/web/CheckedConfigs.h"

#include <cstring>

namespace platform::web {

namespace {

constexpr std::string_view kTag = "RPCC1";

class Writer {
public:
    void Word(uint32_t v) {
        // Lowest byte first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Int(int v) { Word(static_cast<uint32_t>(v)); }
    void Float(float v) {
        uint32_t bits;
        // Copying the bits brings back exactly the same float, with no rounding through text.
        std::memcpy(&bits, &v, sizeof bits);
        Word(bits);
    }
    void Count(size_t n) { Word(static_cast<uint32_t>(n)); }
    std::vector<uint8_t> bytes;
};

// Walks the bytes with at_, which never passes the end, so the size minus at_ cannot wrap below
// zero. A word that does not fit leaves at_ where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Word(uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        v = 0;
        // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise
        // widen to 0xFFFFFFFF and spoil the higher bytes.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool Int(int& v) {
        uint32_t w;
        if (!Word(w)) return false;
        v = static_cast<int>(static_cast<int32_t>(w));
        return true;
    }
    bool Float(float& v) {
        uint32_t w;
        if (!Word(w)) return false;
        std::memcpy(&v, &w, sizeof v);
        return true;
    }
    // A count of items that each take at least `itemBytes` more bytes: one the bytes left cannot
    // hold is refused before anything is allocated for it.
    bool Count(size_t itemBytes, size_t& n) {
        uint32_t w;
        // With 59 bytes left and items of 20, at most 2 fit, so a count of 3 is refused.
        if (!Word(w) || w > (bytes_.size() - at_) / itemBytes) return false;
        n = w;
        return true;
    }
    // Compares at the start of the bytes and sets at_ outright, so it must come before every other
    // read.
    bool Tag(std::string_view tag) {
        if (bytes_.substr(0, tag.size()) != tag) return false;
        at_ = tag.size();
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

bool ReadLevels(Reader& in, game::LevelData& data) {
    size_t count = 0;
    // A level takes at least five words: its four fields and its pillar count. The sizes given to
    // Count must follow any change of fields.
    if (!in.Count(5 * 4, count)) return false;
    data.levels.resize(count);
    for (game::Leves& level : data.levels) {
        size_t pillars = 0;
        if (!in.Int(level.level) || !in.Int(level.award) || !in.Int(level.boost) || !in.Float(level.process) ||
            !in.Count(3 * 4, pillars))
            return false;
        level.rows.resize(pillars);
        for (game::rows& row : level.rows)
            if (!in.Int(row.tall) || !in.Int(row.target) || !in.Int(row.circle)) return false;
    }
    return true;
}

bool ReadLayout(Reader& in, game::Root& data) {
    size_t count = 0;
    // Two words at least per layout, the column count and the place count; each place below takes
    // four.
    if (!in.Count(2 * 4, count)) return false;
    data.columnCounts.resize(count);
    for (game::ColumnCountsItem& entry : data.columnCounts) {
        size_t places = 0;
        if (!in.Int(entry.columnCount) || !in.Count(4 * 4, places)) return false;
        entry.transform.resize(places);
        for (game::TransformItem& place : entry.transform)
            if (!in.Float(place.posx) || !in.Float(place.posy) || !in.Float(place.posz) || !in.Int(place.rotx))
                return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeCheckedConfigs(const game::LevelData& levels, const game::Root& layout) {
    Writer out;
    out.bytes.assign(kTag.begin(), kTag.end());
    out.Count(levels.levels.size());
    for (const game::Leves& level : levels.levels) {
        out.Int(level.level);
        out.Int(level.award);
        out.Int(level.boost);
        out.Float(level.process);
        out.Count(level.rows.size());
        for (const game::rows& row : level.rows) {
            out.Int(row.tall);
            out.Int(row.target);
            out.Int(row.circle);
        }
    }
    out.Count(layout.columnCounts.size());
    for (const game::ColumnCountsItem& entry : layout.columnCounts) {
        out.Int(entry.columnCount);
        out.Count(entry.transform.size());
        for (const game::TransformItem& place : entry.transform) {
            out.Float(place.posx);
            out.Float(place.posy);
            out.Float(place.posz);
            out.Int(place.rotx);
        }
    }
    // A member is not moved by a plain return, so without std::move the whole buffer would be
    // copied.
    return std::move(out.bytes);
}

// Reads into local records and hands them over at the end, so the caller never sees a half-filled
// set, and whatever the outputs held before is replaced either way.
bool DecodeCheckedConfigs(std::string_view bytes, game::LevelData& levels, game::Root& layout) {
    Reader in(bytes);
    game::LevelData readLevels;
    game::Root readLayout;
    // The order is that of the bytes, and done() refuses anything left over after the last layout.
    if (!in.Tag(kTag) || !ReadLevels(in, readLevels) || !ReadLayout(in, readLayout) || !in.done()) {
        levels = {};
        layout = {};
        return false;
    }
    levels = std::move(readLevels);
    layout = std::move(readLayout);
    return true;
}

}  // namespace platform::web
