/*
 * Packs glyph pictures into one byte file and takes them back only when that file was made for the
 * same font and settings. Write puts down a 40-byte header (magic, version, settings, font size
 * and fingerprint, glyph count), then one record per glyph; Read walks the same fields in the same
 * order, so the two must change together, along with kVersion. Reader carries the position and a
 * sticky short_ flag, which lets Read fetch several fields and test once. Find serves what the
 * last successful Read stored.
 */
#include "engine/ui/GlyphCache.h"

#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[4] = {'R', 'P', 'G', 'C'};
constexpr uint32_t kVersion = 1;
constexpr int kMostPixels = 4096 * 4096;  // a glyph picture larger than this is no glyph

// FNV-1a over the font's bytes: enough to tell one font file from another.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Stores the exact bit pattern, so a setting read back compares equal to the one written.
void PutFloat(std::vector<uint8_t>& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, bits);
}

// Reads little-endian fields from a file, remembering whether it ran past the end.
struct Reader {
    const std::vector<uint8_t>& file;
    size_t at = 0;
    bool short_ = false;

    // `at` never passes the file's end, so the subtraction cannot wrap. Once short_ is set it
    // stays set, and every later read gives 0 without moving.
    bool Has(size_t n) {
        if (file.size() - at < n) short_ = true;
        return !short_;
    }
    uint32_t U32() {
        if (!Has(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(file[at++]) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float Float() {
        const uint32_t bits = U32();
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

}  // namespace

std::vector<uint8_t> GlyphCache::Write(const std::vector<uint8_t>& font, const Settings& settings,
                                       const std::map<uint32_t, Picture>& pictures) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Put32(out, kVersion);
    PutFloat(out, settings.bakePixels);
    Put32(out, static_cast<uint32_t>(settings.spread));
    Put32(out, static_cast<uint32_t>(settings.edge));
    PutFloat(out, settings.perPixel);
    Put32(out, static_cast<uint32_t>(font.size()));
    const uint64_t print = Fingerprint(font);
    Put32(out, static_cast<uint32_t>(print));
    Put32(out, static_cast<uint32_t>(print >> 32));
    Put32(out, static_cast<uint32_t>(pictures.size()));
    for (const auto& [codepoint, p] : pictures) {
        Put32(out, codepoint);
        PutFloat(out, p.advance);
        Put32(out, static_cast<uint32_t>(p.size.x));
        Put32(out, static_cast<uint32_t>(p.size.y));
        Put32(out, static_cast<uint32_t>(p.offset.x));
        Put32(out, static_cast<uint32_t>(p.offset.y));
        // The length is not stored: Read works it out as size.x * size.y, so `distance` must hold
        // exactly that many bytes. A 10 x 12 glyph takes 24 + 120 = 144 bytes.
        out.insert(out.end(), p.distance.begin(), p.distance.end());
    }
    return out;
}

bool GlyphCache::Read(const std::vector<uint8_t>& file, const std::vector<uint8_t>& font, const Settings& settings,
                      std::string& error) {
    // Emptied first, so that no failure below leaves pictures of an earlier font behind.
    pictures_.clear();
    Reader in{file};
    if (!in.Has(sizeof kMagic) || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a glyph cache";
        return false;
    }
    in.at = sizeof kMagic;
    if (in.U32() != kVersion) {
        error = "a glyph cache of another version";
        return false;
    }
    // Braces evaluate left to right, which keeps these reads in file order; the same holds for
    // size and offset below.
    const Settings made{in.Float(), in.I32(), in.I32(), in.Float()};
    const uint32_t fontSize = in.U32();
    const uint64_t printLow = in.U32();
    const uint64_t print = printLow | static_cast<uint64_t>(in.U32()) << 32;
    const uint32_t count = in.U32();
    if (in.short_) {
        error = "the glyph cache is cut short";
        return false;
    }
    // Checked before any glyph is read, as pictures baked with other settings would draw at the
    // wrong scale or edge.
    if (made.bakePixels != settings.bakePixels || made.spread != settings.spread || made.edge != settings.edge ||
        made.perPixel != settings.perPixel) {
        error = "the glyph cache was baked with other settings";
        return false;
    }
    // The size is compared first, so a font of another length is refused without hashing it.
    if (fontSize != font.size() || print != Fingerprint(font)) {
        error = "the glyph cache was baked from another font";
        return false;
    }
    std::map<uint32_t, Picture> pictures;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t codepoint = in.U32();
        Picture p;
        p.advance = in.Float();
        p.size = {in.I32(), in.I32()};
        p.offset = {in.I32(), in.I32()};
        // The loop ends at the first missing field, so a huge count in a damaged file does not
        // keep it running; the check after the loop reports it.
        if (in.short_) break;
        // Dividing instead of multiplying keeps the test itself from overflowing. A height of 4096
        // allows a width up to 4096, and 0 x 0 passes as a glyph without ink.
        if (p.size.x < 0 || p.size.y < 0 || (p.size.y > 0 && p.size.x > kMostPixels / p.size.y)) {
            error = "the glyph cache holds a picture of " + std::to_string(p.size.x) + " x " + std::to_string(p.size.y);
            return false;
        }
        const size_t bytes = static_cast<size_t>(p.size.x) * static_cast<size_t>(p.size.y);
        if (!in.Has(bytes)) break;
        p.distance.assign(file.begin() + static_cast<std::ptrdiff_t>(in.at),
                          file.begin() + static_cast<std::ptrdiff_t>(in.at + bytes));
        in.at += bytes;
        pictures[codepoint] = std::move(p);
    }
    if (in.short_ || in.at != file.size()) {
        error = in.short_ ? "the glyph cache is cut short" : "the glyph cache has bytes after its last glyph";
        return false;
    }
    // Taken over only once the whole file has been read, so a half-read set is never kept.
    pictures_ = std::move(pictures);
    return true;
}

// The pointer stays good until the next Read or Clear.
const GlyphCache::Picture* GlyphCache::Find(uint32_t codepoint) const {
    auto it = pictures_.find(codepoint);
    return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine
