// Help: a help window of our own over the main window, showing a help file of our own
// plain format:
//
//   The file is CP932 text. A line "@<context number> <title>" begins a topic; the lines
//   after it, up to the next such line, are the topic's text. Lines before the first topic
//   are a comment. The contents are the topics' titles in file order. A context number is
//   decimal (at most 4294967295); "@" lines that do not start with one are text.
//
//   @55541 ヘルプの使い方
//   メニューの項目を選んで F1 を押すと、その項目の説明が出ます。
//
// Lines are cut at 255 bytes; a file over 4 MB counts as unreadable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Messages.h"

class TWindow;

namespace platform {

struct HelpTopic {
    uint32_t context = 0;
    std::string title;
    std::vector<std::string> lines;
};

// Reads a help file's text; malformed lines are kept as text.
std::vector<HelpTopic> ParseHelp(const std::string& text);

}  // namespace platform

// HELP_FINDER / HELP_CONTENTS: the contents; HELP_CONTEXT: the topic `data`; HELP_QUIT:
// closes the help window. A missing or unreadable file shows a message box and answers false.
bool WinHelp(TWindow* owner, const char* helpFile, uint command, uint32_t data);
