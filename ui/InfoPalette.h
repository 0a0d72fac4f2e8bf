// InfoPalette: the frame of one of the information windows around its client: a small palette
// with a close box, its place remembered in a position pair. While one of a kind exists its
// kind is open.
#pragma once

#include "platform/FloatingFrame.h"
#include "platform/PlacedFrame.h"

template <class Client>
class InfoPalette : public TPlacedFrame<TFloatingFrame> {
public:
    Client& View() const { return *client_; }
    // Whether a window of this kind is open; the client of the one opened last.
    static bool IsOpen() { return open_ > 0; }
    static Client* Current() { return current_ ? current_->client_ : nullptr; }

protected:
    // Without a client it holds a plain one; placed first at `firstPlace`.
    InfoPalette(TPlaceRef place, TPoint firstPlace, TWindow* parent, const char* title, Client* client)
        : TPlacedFrame<TFloatingFrame>(place, firstPlace, parent, title, client ? client : new Client, true),
          client_(static_cast<Client*>(ClientWnd)) {
        ++open_;
        current_ = this;
    }
    ~InfoPalette() override {
        if (IsWindow()) Destroy();
        --open_;
        if (current_ == this) current_ = nullptr;
    }

private:
    Client* client_;
    static inline int open_ = 0;
    static inline InfoPalette* current_ = nullptr;
};
