// The list of every file the generator writes, relative to its output folder (the folder is
// the resource prefix: "othello/OTHELLO_PIECES32.png" is ":/othello/OTHELLO_PIECES32.png").
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace pictures {

struct Entry {
    std::string path;
    std::function<void(const QString& file)> write;
};

const std::vector<Entry>& Catalogue();

} // namespace pictures
