#include "ui/widgets/control.h"

#include "model/value_codec.h"

namespace cantovox {

std::optional<int> Control::hintNumber() const {
    if (hint_.isEmpty())
        return std::nullopt;
    return parseIntegerText(hint_.toStdString());
}

}  // namespace cantovox
