/*
 * Opens the palettes through one template and passes later updates to their clients. The flags in
 * world.ui decide whether a palette counts as open; the calls that reach into a palette also need
 * its slot to be non-null. ShowMessage keeps its copy whether or not the message palette is open,
 * and OpenMsg builds a new client from that copy.
 */
#include "gfx/StatusPalettes.h"

#include <memory>

#include "core/World.h"
#include "gfx/DaimClient.h"
#include "gfx/DaimPalette.h"
#include "gfx/EvPalette.h"
#include "gfx/KuniClient.h"
#include "gfx/KuniPalette.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"

namespace {

// The client is built first: a failure leaves no frame behind.
template <class Palette, class Client>
void Open(TWindow*& slot, TWindow* mainFrame, const char* caption, std::unique_ptr<Client> client) {
    auto* palette = new Palette(mainFrame, caption, client.release());
    // The slot is filled before Create, so code that runs during creation already finds the
    // palette through it.
    slot = palette;
    palette->Create();
}

}  // namespace

void StatusPalettes::OpenDaim(TWindow* mainFrame, const char* caption) {
    if (!world.ui.daimOpen) Open<DaimPalette>(daim_, mainFrame, caption, std::make_unique<DaimClient>());
}

void StatusPalettes::OpenKuni(TWindow* mainFrame, const char* caption) {
    if (!world.ui.kuniOpen) Open<KuniPalette>(kuni_, mainFrame, caption, std::make_unique<KuniClient>());
}

void StatusPalettes::OpenMsg(TWindow* mainFrame, const char* caption) {
    if (!world.ui.msgOpen)
        Open<MsgPalette>(msg_, mainFrame, caption, std::make_unique<MsgClient>(keptPrefix_, keptText_, keptColour_));
}

void StatusPalettes::SetMsgClosable(bool closable) {
    // The unchecked cast relies on msg_ holding a MsgPalette, which is what OpenMsg stores there.
    if (world.ui.msgOpen && msg_) static_cast<MsgPalette*>(msg_)->Client().SetClosable(closable);
}

void StatusPalettes::RefreshDaim() {
    if (world.ui.daimOpen && daim_) static_cast<DaimPalette*>(daim_)->Client().Refresh();
}

void StatusPalettes::RefreshKuni() {
    if (world.ui.kuniOpen && kuni_) static_cast<KuniPalette*>(kuni_)->Client().Refresh();
}

void StatusPalettes::ShowMessage(std::string_view prefix, std::string_view text, TColor colour,
                                 std::string_view keptPrefix) {
    // Without a text neither prefix may stand alone; the colour is still kept.
    if (text.empty()) prefix = keptPrefix = {};
    keptPrefix_ = keptPrefix;
    keptText_ = text;
    keptColour_ = colour;
    if (world.ui.msgOpen && msg_) static_cast<MsgPalette*>(msg_)->Client().SetMessage(prefix, text, colour);
}

void StatusPalettes::OpenEventPicture(TWindow* mainFrame, int picture, int placement) {
    // Does nothing when no picture is open.
    CloseEventPicture();
    auto* frame = new EvPalette(mainFrame, picture, placement);
    frame->Create();
}

void StatusPalettes::CloseEventPicture() {
    if (EvPalette* open = EvPalette::Current()) open->CloseCurrent();
}
