/*
 * Reads a filter list file into a byte string of at most one byte over the filter reader's limit,
 * and reports only open and read failures through the optional error text.
 */
#include "presets/filter_file.h"

#include <QFile>

#include "model/filter_text.h"

namespace cantovox {

std::optional<std::string> ReadFilterFile(const QString& path, QString* error) {
    QFile file(path);
    auto failed = [&] {
        if (error != nullptr)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed();
    const QByteArray bytes = file.read(static_cast<qint64>(kFilterTextMaxBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return failed();
    return bytes.toStdString();
}

}  // namespace cantovox
