/*
 * Pins the byte layout of the history file and the way it is read back. The tests build files by
 * hand from a three-byte header, packed territory frames and tagged records. HistoryReader then
 * hands out one item per Next call until the bytes run out or a record's length makes no sense.
 * Season arithmetic is checked alongside, since the header stores a year and a season.
 */
#include "core/HistoryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The tag copy takes eight bytes, so the terminator is part of it, and the length follows low byte
// first: 540 is stored as 0x1C, 0x02. The vector keeps kHistoryRecordSize bytes whatever length is
// passed, so a caller can build a record whose stated length is false, and must resize it when a
// longer one has to be real.
std::vector<uint8_t> Record(uint16_t length, uint8_t mark) {
    std::vector<uint8_t> r(kHistoryRecordSize, mark);
    std::memcpy(r.data(), "HISTORY", 8);
    r[8] = static_cast<uint8_t>(length & 0xFF);
    r[9] = static_cast<uint8_t>(length >> 8);
    return r;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

TEST(HistoryFile, SeasonsStepOverTheYear) {
    struct Case {
        int year, season, nextYear, nextSeason;
    } cases[] = {{1560, 0, 1560, 1}, {1560, 2, 1560, 3}, {1560, 3, 1561, 0}};
    for (const auto& c : cases) {
        int y = c.year, s = c.season;
        NextSeason(y, s);
        EXPECT_EQ(y, c.nextYear);
        EXPECT_EQ(s, c.nextSeason);
        // Stepping back starts from the result of the step forward, so the two calls have to undo
        // each other, across the turn of the year too.
        PreviousSeason(y, s);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(s, c.season);
    }
}

TEST(HistoryFile, HeaderIsTheYearThenTheSeason) {
    const KanimeHeaderBytes bytes = EncodeKanimeHeader(1561, 3);
    // 1561 is 0x0619, stored low byte first.
    EXPECT_EQ(bytes, (KanimeHeaderBytes{0x19, 0x06, 3}));
    KanimeHeader h{};
    ASSERT_TRUE(DecodeKanimeHeader(bytes.data(), bytes.size(), h));
    EXPECT_EQ(h.year, 1561);
    EXPECT_EQ(h.season, 3);
    EXPECT_FALSE(DecodeKanimeHeader(bytes.data(), 2, h));
    EXPECT_FALSE(HistoryReader({}).Header(h));
}

TEST(HistoryFile, FramesHoldTwoBitsPerProvinceFromTheTopBits) {
    EXPECT_EQ(TerritoryValue(0), 0);
    EXPECT_EQ(TerritoryValue(1), 1);
    EXPECT_EQ(TerritoryValue(79), 1);
    EXPECT_EQ(TerritoryValue(80), 2);
    TerritoryValues values{};
    values[0] = 2;
    values[3] = 1;
    values[66] = 3;
    values[67] = 2;
    const TerritoryFrame frame = EncodeTerritoryFrame(values);
    // Four provinces share a byte, the lowest number in the top bits: values[0] = 2 gives 10 at
    // the top and values[3] = 1 gives 01 at the bottom, so 10000001. Provinces 66 and 67 fill the
    // low half of byte 16 with 1110.
    EXPECT_EQ(frame[0], 0x81);
    EXPECT_EQ(frame[16], 0x0E);
    EXPECT_EQ(DecodeTerritoryFrame(frame), values);
}

TEST(HistoryFile, ReaderWalksFramesAndRecordsWithinTheBytes) {
    std::vector<uint8_t> file = {0x18, 0x06, 0};
    TerritoryValues values{};
    values[5] = 2;
    const TerritoryFrame frame = EncodeTerritoryFrame(values);
    file.insert(file.end(), frame.begin(), frame.end());
    Append(file, Record(540, 0x11));
    std::vector<uint8_t> longer = Record(600, 0x22);  // not 540: skipped whole, by its length
    longer.resize(600, 0x22);
    Append(file, longer);
    file.insert(file.end(), frame.begin(), frame.end());
    Append(file, std::vector<uint8_t>(10, 0));  // a partly written frame

    HistoryReader reader(file);
    KanimeHeader h{};
    ASSERT_TRUE(reader.Header(h));
    EXPECT_EQ(h.year, 1560);
    ASSERT_EQ(reader.Next(), HistoryReader::Item::Frame);
    EXPECT_EQ(DecodeTerritoryFrame(reader.Frame())[5], 2);
    ASSERT_EQ(reader.Next(), HistoryReader::Item::Record);
    EXPECT_EQ(reader.Record()[539], 0x11);
    ASSERT_EQ(reader.Next(), HistoryReader::Item::Skipped);
    ASSERT_EQ(reader.Next(), HistoryReader::Item::Frame);
    // Ten bytes are too few for a 17-byte frame, and asking again after the end has to give End
    // again.
    EXPECT_EQ(reader.Next(), HistoryReader::Item::End);
    EXPECT_EQ(reader.Next(), HistoryReader::Item::End);
}

TEST(HistoryFile, DamagedRecordsEndTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"a record cut short", Cut(Record(540, 1), 300)},
        {"a length that does not move on", Record(0, 1)},
        {"a length inside the tag", Record(8, 1)},
        {"a length inside the record", Record(539, 1)},
        {"a length past the end", Record(60000, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = {0x18, 0x06, 0};
        Append(file, c.tail);
        HistoryReader reader(file);
        // A whole record of a length past the end is passed over; nothing follows it.
        const HistoryReader::Item first = reader.Next();
        // Frame must not come back: the tails start with the record tag and are longer than a
        // frame, so a careless reader could take them for territory data.
        EXPECT_TRUE(first == HistoryReader::Item::End || first == HistoryReader::Item::Skipped);
        EXPECT_EQ(reader.Next(), HistoryReader::Item::End);
    }
    HistoryReader headerOnly({0x18, 0x06, 0});
    EXPECT_EQ(headerOnly.Next(), HistoryReader::Item::End);
}

}  // namespace
