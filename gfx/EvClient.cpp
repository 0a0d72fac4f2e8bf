#include "gfx/EvClient.h"

#include "core/World.h"
#include "gfx/DCDibDevice.h"
#include "gfx/SharedPalette.h"
#include "platform/Palette.h"
#include "platform/text/Cp932.h"

const EventPicture kEventPictures[kEventPictureCount] = {
    {".\\EVENT\\E1.BMP", u8"大地震発生！！"_sj},
    {".\\EVENT\\E2.BMP", u8"大雨"_sj},
    {".\\EVENT\\E3.BMP", u8"旱魃"_sj},
    {".\\EVENT\\E4.BMP", u8"台風"_sj},
    {".\\EVENT\\E5.BMP", u8"大雪"_sj},
    {".\\EVENT\\E6.BMP", u8"凶作"_sj},
    {".\\EVENT\\E7.BMP", u8"豊作"_sj},
    {".\\EVENT\\E8.BMP", u8"飢饉"_sj},
    {".\\EVENT\\E9.BMP", u8"疫病"_sj},
    {".\\EVENT\\E10.BMP", u8"百姓一揆"_sj},
    {".\\EVENT\\E11.BMP", u8"一向一揆"_sj},
    {".\\EVENT\\E13.BMP", u8"鉱山発見"_sj},
    {".\\EVENT\\E16.BMP", u8"南蛮貿易"_sj},
    {".\\EVENT\\E17.BMP", u8"築城法の改善"_sj},
    {".\\EVENT\\E18.BMP", u8"朝廷からの使者"_sj},
    {".\\EVENT\\E19.BMP", u8"将軍の来訪"_sj},
    {".\\EVENT\\E20.BMP", u8"武将の謀反"_sj},
    {".\\EVENT\\E20_1.BMP", u8"名医の来訪"_sj},
    {".\\EVENT\\E23.BMP", u8"臣従大名の離反"_sj},
    {".\\EVENT\\E24.BMP", u8"従属大名の独立"_sj},
    {".\\EVENT\\E25.BMP", u8"御家再興"_sj},
    {".\\EVENT\\E25_1.BMP", u8"御家騒動"_sj},
    {".\\EVENT\\E26.BMP", u8"剣豪の来訪"_sj},
    {".\\EVENT\\E27.BMP", u8"孫呉の兵法書講読"_sj},
    {".\\EVENT\\E28.BMP", u8"明・南蛮の新知識"_sj},
    {".\\EVENT\\E14.BMP", u8"廃鉱"_sj},
};

namespace {
constexpr const char* kFrameFile = ".\\EVENT\\EWAKU.BMP";
}  // namespace

EvClient::EvClient(int picture) : CanvasWindow<TWindow>(nullptr), canvas_(kFrameFile) {
    Attr.W = kWidth;
    Attr.H = kHeight;
    if (picture < 0 || picture >= kEventPictureCount) throw TXBitmapLoad("no event picture " + std::to_string(picture));
    if (!world.game.palette) throw TXBitmapLoad("no shared palette for the event picture");
    LoadPicture64(canvas_, kEventPictures[picture].file, 8, 8, *world.game.palette);
}

void EvClient::Paint(TDC& dc, bool, TRect&) {
    RealiseSharedPalette(dc);
    DCDibDevice device(dc);
    canvas_.Draw(device);
}
