// The dialog templates of the start, slot, house, difficulty and confirmation dialogs and of
// the command panel.
#pragma once

namespace platform {
class Resources;
}

void AddDialogResources(platform::Resources& resources);
