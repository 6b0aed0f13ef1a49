/*
 * Picks what the link button offers from the link state and gives that choice's caption in either
 * language.
 */
#include "ui/link_button_role.h"

#include "link/link_context.h"

namespace cantovox {

LinkButtonRole linkButtonRole(const LinkContext& ctx) {
    if (ctx.online())
        return LinkButtonRole::Unlink;
    // Being online wins over the timers. Only when offline does a running search or transfer timer
    // turn the button into Cancel.
    if (ctx.timer(LinkTimer::Search).enabled || ctx.timer(LinkTimer::Transfer).enabled)
        return LinkButtonRole::Cancel;
    return LinkButtonRole::Link;
}

QString linkButtonCaption(LinkButtonRole role, int uiLanguage) {
    const bool zh = uiLanguage == 1;
    switch (role) {
        case LinkButtonRole::Unlink:
            return zh ? QStringLiteral("断开") : QStringLiteral("Unlink");
        case LinkButtonRole::Cancel:
            return zh ? QStringLiteral("取消") : QStringLiteral("Cancel");
        case LinkButtonRole::Link:
            break;
    }
    // Link breaks out of the switch to share this final return.
    return zh ? QStringLiteral("联机") : QStringLiteral("Link");
}

}  // namespace cantovox
