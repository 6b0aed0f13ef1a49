/*
 * Formats a stored mode name for display and checks whether typed text fits the box's name field.
 */
#include "presets/mode_names.h"

namespace cantovox {

QString modeItemText(int number, const std::string& name) {
    std::size_t end = name.size();
    // Trailing spaces and NUL bytes are both dropped. Example: mode 3 with "Live" padded to 20
    // bytes gives "3-Live".
    while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '\0'))
        --end;
    return QString::number(number) + QLatin1Char('-') +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(end));
}

ModeNameRefusal checkModeName(const QString& name) {
    // size() counts UTF-16 units. An empty name passes both checks and is not refused.
    if (name.size() > kModeNameLength) {
        return {QStringLiteral("模式名称最多20个字符"),
                QStringLiteral("A mode name has at most 20 characters")};
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return {QStringLiteral("模式名称只能使用英文字母、数字和符号"),
                    QStringLiteral("A mode name takes only English letters, digits and signs")};
        }
    }
    return {};
}

}  // namespace cantovox
