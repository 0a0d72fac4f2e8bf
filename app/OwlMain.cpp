// Placeholder entry until the application shell lands: an empty main frame.
#include "platform/Application.h"
#include "platform/DecoratedMDIFrame.h"
#include "platform/MDIClient.h"

namespace {

// "ヴェスカ ～ロマルダン～" in CP932.
const char kName[] = "\x83\x94\x83\x46\x83\x58\x83\x4a\x20\x81\x60\x83\x8d\x83\x7d\x83\x8b\x83\x5f\x83\x93\x81\x60";

class PlaceholderApp : public TApplication {
public:
    PlaceholderApp() : TApplication(kName) {}
    void InitMainWindow() override { SetMainWindow(new TDecoratedMDIFrame(GetName(), 0, *new TMDIClient)); }
};

}  // namespace

int OwlMain(int, char*[]) {
    PlaceholderApp app;
    return app.Run();
}
