/*
 * Generates the whole data set and writes it out. One NationalMap is built first and Geography is
 * derived from it; the maps, scenarios and hit masks all come from these two, which keeps them
 * consistent with each other. Game files go to the data folder, while generated source text goes
 * to paths of its own.
 */
#include "tools/datagen/DataSet.h"

#include <cstdio>

#include "tools/datagen/Geography.h"
#include "tools/datagen/HelpText.h"
#include "tools/datagen/HitMaskSource.h"
#include "tools/datagen/MediaFiles.h"
#include "tools/datagen/NationalMap.h"
#include "tools/datagen/NationalMapArt.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/ProvinceMapArt.h"
#include "tools/datagen/ResourceSource.h"
#include "tools/datagen/ScenarioBuilder.h"
#include "tools/datagen/ScenarioFiles.h"
#include "tools/datagen/WallpaperArt.h"

void WriteDataSet(const DataSetPaths& paths) {
    // Pictures, tunes and effects are made and checked before anything is written.
    const std::vector<GeneratedFile> media = BuildMediaFiles();
    const std::string resources = ResourceSource(DrawResourcePictures());
    const NationalMap map = NationalMap::Build();
    const Geography geo = Geography::Build(map);
    OutputFolder out(paths.dataDir);

    out.Write("MAP000.BMP", EncodeBmp8(DrawBaseMap(map)));
    char name[64];
    for (int s = 0; s < kOverlaySets; ++s)
        for (int k = 0; k < kKuniCount; ++k) {
            std::snprintf(name, sizeof name, "KMAP/MAP%d_%02d.BMP", s, k);
            out.Write(name, EncodeBmp8(DrawOverlay(map, k, s)));
        }
    for (int k = 0; k < kKuniCount; ++k) {
        std::snprintf(name, sizeof name, "SMAP/SMAP%02d.BMP", k);
        out.Write(name, EncodeBmp8(DrawProvinceMap(geo, k)));
    }
    out.Write("SENZYUTU.BIN", BuildSenzyutu(geo));
    out.Write("VESKA.HLP", BuildHelpFile());
    for (int w = 0; w < kWallpaperCount; ++w) {
        // Wallpaper files count from 1, unlike the map files above, which count from 0.
        std::snprintf(name, sizeof name, "WALL%02d.BMP", w + 1);
        out.Write(name, EncodeBmp8(DrawWallpaper(w)));
    }
    for (const GeneratedFile& f : media) out.Write(f.name, f.bytes);

    const auto& scenarios = Scenarios();
    for (size_t i = 0; i < scenarios.size(); ++i)
        WriteScenarioFolder(out, scenarios[i].folder, BuildScenario(geo, scenarios[i], static_cast<int>(i)));
    for (int slot = 0; slot < 5; ++slot) WriteEmptySlotIfMissing(out, "D" + std::to_string(slot));

    // Built from the same map as the base picture and overlays, so the masks fit what is drawn.
    const std::string source = HitMaskSource(BuildHitMasks(map));
    // The source file may lie outside the data folder, so its parent directory becomes a second
    // output root. Unlike the resource path below, this one isn't tested for being empty and must
    // be set.
    OutputFolder gen(paths.maskSource.parent_path());
    gen.Write(paths.maskSource.filename().string(), std::vector<uint8_t>(source.begin(), source.end()));
    // An empty path skips only the writing; the resource text was already built at the start.
    if (!paths.resourceSource.empty())
        OutputFolder(paths.resourceSource.parent_path())
            .Write(paths.resourceSource.filename().string(), std::vector<uint8_t>(resources.begin(), resources.end()));
}
