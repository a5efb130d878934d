/*
 * Looks version strings up in an attached table, and only for the running program's own file;
 * another file, a missing key or no attached table gives an empty string.
 */
#include "platform/gui/VersionBlock.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "VersionBlockData.h"

namespace {
const TVersionBlock* attached = nullptr;
}

const TVersionBlock& ProjectVersionBlock() {
    static const TVersionBlock block = {
        {QStringLiteral("ProductVersion"), QStringLiteral(GB_PRODUCT_VERSION)},
        {QStringLiteral("FileVersion"), QStringLiteral(GB_FILE_VERSION)},
        {QStringLiteral("CompanyName"), QStringLiteral(GB_COMPANY_NAME)},
        {QStringLiteral("LegalCopyright"), QString::fromUtf8(GB_LEGAL_COPYRIGHT)},
    };
    return block;
}

// Only the pointer is kept, so the block must outlive its use; nullptr detaches it.
void AttachVersionBlock(const TVersionBlock* block) {
    attached = block;
}

QString GetFileVersionValue(const QString& fileName, const QString& key) {
    // Canonical paths make a link or a relative name match the program's real file.
    if (!attached || QFileInfo(fileName).canonicalFilePath() !=
                         QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return {};
    const auto found = attached->find(key);
    return found == attached->end() ? QString() : found->second;
}
