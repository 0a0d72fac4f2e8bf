/*
 * Stores resources in one map per kind inside a single shared instance, and hands out pointers
 * into that storage. Adding under an id already in use replaces the earlier resource. A lookup
 * with an unknown id gives null.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>

#include "platform/Dib.h"

namespace platform {

Resources& Resources::Get() {
    static Resources r;
    return r;
}

void Resources::AddMenu(int id, TMenu menu) { menus_[id] = std::move(menu); }
void Resources::AddDialog(TDialogTemplate dialog) { dialogs_[dialog.id] = std::move(dialog); }
void Resources::AddAccelerators(int id, std::vector<TAccelerator> t) { accelerators_[id] = std::move(t); }
void Resources::AddString(int id, std::string text) { strings_[id] = std::move(text); }
// The picture is copied, so the caller's TDib need not outlive this call.
void Resources::AddBitmap(int id, const TDib& p) { bitmaps_[id] = std::make_shared<const TDib>(p); }
void Resources::AddIcon(int id, const TDib& p) { icons_[id] = std::make_shared<const TDib>(p); }
void Resources::AddCursor(int id, const TDib& p, TPoint hot) { cursors_[id] = {std::make_shared<const TDib>(p), hot}; }

namespace {
// The pointer refers to the map's own element. Adding other ids leaves it valid, since std::map
// does not move its elements, but Clear ends its life.
template <class M>
const typename M::mapped_type* Lookup(const M& m, int id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

const TMenu* Resources::Menu(int id) const { return Lookup(menus_, id); }
const TDialogTemplate* Resources::Dialog(int id) const { return Lookup(dialogs_, id); }
const std::vector<TAccelerator>* Resources::Accelerators(int id) const { return Lookup(accelerators_, id); }
const std::string* Resources::String(int id) const { return Lookup(strings_, id); }
const TDib* Resources::Bitmap(int id) const {
    auto p = Lookup(bitmaps_, id);
    return p ? p->get() : nullptr;
}
const TDib* Resources::Icon(int id) const {
    auto p = Lookup(icons_, id);
    return p ? p->get() : nullptr;
}
const TCursorResource* Resources::Cursor(int id) const { return Lookup(cursors_, id); }

void Resources::Clear() {
    menus_.clear();
    dialogs_.clear();
    accelerators_.clear();
    strings_.clear();
    bitmaps_.clear();
    icons_.clear();
    cursors_.clear();
}

}  // namespace platform

// An unknown id leaves an empty string and returns 0. With size 5, the text "Restart" is cut to
// "Rest" plus the terminating zero, and 4 is returned.
int LoadString(int id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::string* s = platform::Resources::Get().String(id);
    const int n = s ? std::min(size - 1, static_cast<int>(s->size())) : 0;
    if (n > 0) std::memcpy(buffer, s->data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}
