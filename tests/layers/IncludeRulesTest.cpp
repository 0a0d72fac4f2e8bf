// The layers as the #include lines draw them: the window layer includes no game folder, the
// game's lower folders include nothing above them, and SDL and FreeType stay inside the
// backends that use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The target is kept as spelled in the line, not resolved to a file.
struct Include {
    std::string file;  // relative to the source tree
    std::string target;
};

// The header an #include line names, or "".
std::string IncludedBy(const std::string& line) {
    // Blanks are allowed before the # and after it. A line commented out with slashes fails here,
    // as its first character is not a #. Preprocessor conditions are not evaluated, so an include
    // in an inactive branch still counts.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    // Whatever follows the seven letters must open a name: include_next stops here at its
    // underscore.
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return "";
    // The closing mark has to match the opening one. Without it the line gives an empty name,
    // which the caller drops.
    const size_t end = line.find(line[i] == '<' ? '>' : '"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<Include> IncludesUnder(const std::string& folder) {
    std::vector<Include> out;
    const fs::path root(VESKA_SOURCE_DIR);
    // Throws if the folder does not exist, so a caller that cannot be sure of it has to check
    // first.
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::string text;
        while (std::getline(in, text))
            if (std::string target = IncludedBy(text); !target.empty())
                out.push_back({fs::relative(e.path(), root).string(), target});
    }
    return out;
}

// The folder an include names ("core/World.h" is core), or "" for a system or generated header.
std::string FolderOf(const std::string& target) {
    // Cuts at the first slash, so platform/text/Cp932.h belongs to platform.
    const size_t slash = target.find('/');
    return slash == std::string::npos ? "" : target.substr(0, slash);
}

// rfind with position 0 looks at the start of the string alone, which makes it a prefix test.
bool IsSdl(const std::string& t) { return t.rfind("SDL", 0) == 0 || t.rfind("SDL2/", 0) == 0; }
bool IsFreeType(const std::string& t) { return t == "ft2build.h" || t.rfind("freetype", 0) == 0; }

const std::set<std::string> kSourceFolders = {"app", "core", "gfx",  "sound", "ui",    "rules",
                                              "season", "battle", "ending", "res", "platform", "tools", "tests"};

TEST(IncludeRulesTest, EachFolderIncludesOnlyTheFoldersBelowIt) {
    // Each folder must list itself, or its own headers would be reported. A folder without a row
    // is not checked by this test.
    const struct {
        const char* folder;
        std::set<std::string> may;
    } rules[] = {
        {"platform", {"platform"}},
        {"core", {"core", "platform"}},
        {"res", {"res", "core", "platform"}},
        {"sound", {"sound", "core", "platform"}},
    };
    for (const auto& rule : rules)
        for (const Include& i : IncludesUnder(rule.folder)) {
            const std::string folder = FolderOf(i.target);
            // Skips standard headers, which have no folder, and library ones such as SDL2/SDL.h,
            // whose folder is not in the set.
            if (!kSourceFolders.count(folder)) continue;
            EXPECT_TRUE(rule.may.count(folder)) << i.file << " includes " << i.target;
        }
}

TEST(IncludeRulesTest, SdlAndFreeTypeStayInTheirBackends) {
    for (const char* folder : {"app", "core", "gfx", "sound", "rules", "season", "battle", "ending", "res", "platform"}) {
        if (!fs::exists(fs::path(VESKA_SOURCE_DIR) / folder)) continue;
        for (const Include& i : IncludesUnder(folder)) {
            if (IsSdl(i.target)) {
                // SDL may appear in any file below platform/sdl, while FreeType is tied to one
                // single file.
                EXPECT_EQ(i.file.rfind("platform/sdl/", 0), 0u) << i.file << " includes " << i.target;
            }
            if (IsFreeType(i.target)) {
                EXPECT_EQ(i.file, "platform/text/FontGlyphSource.cpp") << i.file << " includes " << i.target;
            }
        }
    }
}

}  // namespace
