/*
 * Builds the bytes of a history by hand for the tests, a three-byte header, packed territory
 * frames and battle records, which `Append` joins into one file. It also supplies a view that
 * draws nothing and logs each call as a string. `FrameCall` and `TextCall` make the strings for
 * the log and for a test's expectations alike, so the two can be compared directly.
 */
#include "tests/ending/HistoryFixture.h"

#include <cstdio>
#include <cstring>

namespace history {

namespace {
// Low byte first: 1582 is 0x062E and is stored as 2E 06.
void Put16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// Text longer than the field is cut at its byte length, and text that fills it has no terminator;
// after a shorter one the buffer's zeros remain.
void PutText(Bytes& b, size_t at, size_t field, const std::string& text) {
    std::memcpy(b.data() + at, text.data(), std::min(field, text.size()));
}
// One side takes 12 + 2 + 1 + 12 x 20 = 255 bytes, which is why the defender starts at 16 + 255 =
// 271.
void PutSide(Bytes& b, size_t at, const Side& s) {
    PutText(b, at, 12, s.name);
    Put16(b, at + 12, s.soldiers);
    // A count of zero or more is written as given, even if it differs from the names listed; a
    // negative one means the number of names.
    b[at + 14] = static_cast<uint8_t>(s.count >= 0 ? s.count : static_cast<int>(s.fallen.size()));
    for (size_t i = 0; i < s.fallen.size() && i < 12; ++i) PutText(b, at + 15 + 20 * i, 20, s.fallen[i]);
}
std::string Hex(const uint8_t* p, size_t n) {
    std::string out;
    char h[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(h, sizeof h, "%02x", p[i]);
        out += h;
    }
    return out;
}
}  // namespace

Bytes Header(int year, int season) {
    return {static_cast<uint8_t>(year & 0xFF), static_cast<uint8_t>((year >> 8) & 0xFF), static_cast<uint8_t>(season)};
}

// Four provinces share a byte, two bits each, the first in the highest bits: values 1, 2, 3, 0
// give 0x6C. The 68 provinces thus fill 17 bytes.
Bytes Frame(const std::array<uint8_t, 68>& values) {
    Bytes f(17, 0);
    for (int p = 0; p < 68; ++p) f[p / 4] |= static_cast<uint8_t>((values[p] & 3) << (6 - 2 * (p % 4)));
    return f;
}

// Provinces not named stay 0; the numbers must lie within 0 to 67, as nothing checks them.
Bytes FrameOf(std::initializer_list<std::pair<int, int>> provinceValues) {
    std::array<uint8_t, 68> v{};
    for (auto [p, value] : provinceValues) v[p] = static_cast<uint8_t>(value);
    return Frame(v);
}

Bytes RecordBytes(const Record& r) {
    Bytes b(540, 0);
    // Eight bytes, so the terminating zero is copied too.
    std::memcpy(b.data(), "HISTORY", 8);
    Put16(b, 8, r.length);
    Put16(b, 10, r.year);
    b[12] = static_cast<uint8_t>(r.era);
    b[13] = static_cast<uint8_t>(r.eraYear);
    b[14] = static_cast<uint8_t>(r.season);
    b[15] = r.fieldWon ? 1 : 0;
    PutSide(b, 16, r.attacker);
    PutSide(b, 271, r.defender);
    Put16(b, 526, r.castle);
    PutText(b, 528, 10, r.castleName);
    b[538] = static_cast<uint8_t>(r.level);
    b[539] = r.fell ? 1 : 0;
    // The size is independent of the length written at 8: above 540 the record is padded with
    // 0x5A, below it the tail is cut off.
    b.resize(r.bytes, 0x5A);
    return b;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

std::string FrameCall(int year, int season, const Bytes& frame) {
    return "frame " + std::to_string(year) + "/" + std::to_string(season) + " " + Hex(frame.data(), frame.size());
}

std::string TextCall(int x, int y, std::string_view text) {
    return "text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text);
}

void RecordingView::DrawTerritoryFrame(const TerritoryFrame& territory, int year, int season) {
    calls.push_back(FrameCall(year, season, Bytes(territory.begin(), territory.end())));
}

void RecordingView::FillBelow(int top) { calls.push_back("fill " + std::to_string(top)); }

void RecordingView::DrawRecordText(int x, int y, std::string_view text) { calls.push_back(TextCall(x, y, text)); }

// Hands over the log and leaves it empty, so the next call answers only what was drawn since.
std::vector<std::string> RecordingView::Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
}

}  // namespace history
