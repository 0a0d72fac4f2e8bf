// The names of the event pictures and of the historical figures who visit the provinces.
#pragma once

constexpr int kEventPictureCount = 26;

// An event picture: its file (".\EVENT\E1.BMP") and its caption, by picture number.
struct EventPictureName {
    const char* file;
    const char* caption;
};
extern const EventPictureName kEventPictures[kEventPictureCount];

// The physician and the sword masters, each in the 14 bytes of a general's display name
// (family filled to 8 bytes, then the given name).
constexpr int kVisitorNameBytes = 14;
extern const char* const kPhysicianName;
// Three sword masters for each period: to 1570, 1571 to 1590, from 1591.
extern const char* const kSwordMasterNames[3][3];
// The period of the sword masters in `year`: 0, 1 or 2.
int SwordMasterPeriod(int year);
