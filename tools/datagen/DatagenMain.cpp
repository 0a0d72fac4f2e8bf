// veska_datagen: makes the free data set at build time and checks it.
//   veska_datagen --data DIR --masks FILE --resources FILE
#include <cstdio>
#include <exception>
#include <string>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/Validator.h"

int main(int argc, char** argv) {
    DataSetPaths paths;
    // Options come in pairs, so the loop steps by two and stops before an option that has no
    // value. An unknown option is skipped together with its value; the check for empty paths below
    // catches whatever stayed unset.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--data") paths.dataDir = argv[i + 1];
        else if (opt == "--masks") paths.maskSource = argv[i + 1];
        else if (opt == "--resources") paths.resourceSource = argv[i + 1];
    }
    if (paths.dataDir.empty() || paths.maskSource.empty() || paths.resourceSource.empty()) {
        std::fprintf(stderr, "usage: veska_datagen --data DIR --masks FILE --resources FILE\n");
        return 2;
    }
    try {
        WriteDataSet(paths);
        // Checks the folder after writing. The loop prints each error before the exit code 1, so
        // one run shows them together.
        const ValidationReport report = ValidateDataFolder(paths.dataDir);
        for (const std::string& e : report.errors) std::fprintf(stderr, "datagen: %s\n", e.c_str());
        if (!report.errors.empty()) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
