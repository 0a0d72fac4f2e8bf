/*
 * Draws, composes and synthesises the whole media set in memory, encodes each piece under its file
 * name and runs the media checks over the result before handing it back. BuildMediaFiles calls
 * CheckGeneratedFiles last, so its caller gets either a complete, checked list or an exception.
 */
#include "tools/datagen/MediaFiles.h"

#include <stdexcept>

#include "tools/datagen/BattleArt.h"
#include "tools/datagen/EffectSynth.h"
#include "tools/datagen/EndingArt.h"
#include "tools/datagen/EventArt.h"
#include "tools/datagen/MediaChecks.h"
#include "tools/datagen/TuneComposer.h"

std::vector<GeneratedFile> BuildMediaFiles() {
    std::vector<GeneratedFile> files;
    auto picture = [&](const std::string& name, const Bmp8& b) { files.push_back({name, EncodeBmp8(b)}); };
    picture("EVENT/EWAKU.BMP", DrawEventFrame());
    for (int i = 0; i < kEventPictureCount; ++i) picture(EventPictureFile(i), DrawEventPicture(i));
    picture("FIELD/BATTLE.BMP", DrawBattlePanel());
    const char* weather[] = {"FIELD/HARE.BMP", "FIELD/AME.BMP", "FIELD/KIRI.BMP", "FIELD/YUKI.BMP"};
    // The number picks both the file name and the weather that is drawn, so the order of the names
    // must agree with DrawBattlefield.
    for (int w = 0; w < 4; ++w) picture(weather[w], DrawBattlefield(w));
    picture("FIELD/SIROCG.BMP", DrawSiegeCastles());
    picture("FIELD/KOJO.BMP", DrawSiegeScenes());
    picture("ENDING/SGNINMEI.BMP", DrawRegentEnding());
    picture("ENDING/ZENTOITU.BMP", DrawUnificationEnding());
    picture("ENDING/FUSUMA.BMP", DrawEndingDoors());
    picture("ENDING/RAKUJYO.BMP", DrawFallenCastle());
    for (const std::string& t : TuneNames()) files.push_back({"SOUND/" + t + ".MID", EncodeMidi(ComposeTune(t))});
    for (const std::string& e : EffectNames()) files.push_back({"SOUND/" + e + ".WAV", EncodeWave(SynthesiseEffect(e))});

    // Nothing is written unless all of it is sound.
    CheckGeneratedFiles(files);
    return files;
}

void CheckGeneratedFiles(const std::vector<GeneratedFile>& files) {
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> set;
    for (const GeneratedFile& f : files) {
        CheckMediaFile(f.name, f.bytes, &errors);
        // The set check needs the files together, so they are gathered here as copies.
        set.emplace_back(f.name, f.bytes);
    }
    CheckMediaSet(set, &errors);
    // All checks have run by now, but the exception carries just the first fault.
    if (!errors.empty()) throw std::runtime_error(errors.front());
}
