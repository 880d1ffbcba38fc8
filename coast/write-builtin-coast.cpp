// Writes the built-in coast as data/builtin.csv and data/builtin.geojson into
// the folder given, from the model's own table.
#include <cstdio>
#include <fstream>
#include <string>

#include "CoastFile.h"
#include "model/Coastline.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrel-builtin-coast FOLDER\n");
        return 2;
    }
    // The points come from the model's built-in table, so the two files hold the same coast in two
    // formats.
    const auto points = vantrel::BuiltInCoastline().CoastPoints;
    const std::string folder = argv[1];
    for (const auto& [name, format] : {std::pair{"builtin.csv", vantrel::coast::CoastFormat::Csv},
                                       std::pair{"builtin.geojson", vantrel::coast::CoastFormat::GeoJson}}) {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out << vantrel::coast::CoastFileText(points, format);
        // A stream that could not open drops its writes and fails here too, so one check covers
        // opening and writing. The first failure exits with 1, and any file already written stays.
        if (!out.flush()) {
            std::fprintf(stderr, "vantrel-builtin-coast: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
