// OrganizePalette: the frame of the corps organisation window, "軍団編成", 376 x 384 around its
// OrganizeClient; it remembers no place and opens centred on its parent each time.
#pragma once

#include "platform/FloatingFrame.h"
#include "ui/OrganizeClient.h"

class OrganizePalette final : public TFloatingFrame {
public:
    // Without a client it holds a plain OrganizeClient.
    OrganizePalette(TWindow* parent, const char* title, OrganizeClient* client = nullptr);
    ~OrganizePalette() override;

    OrganizeClient& Client() const { return *client_; }

private:
    OrganizeClient* client_;
};
