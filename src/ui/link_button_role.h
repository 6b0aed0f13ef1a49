#pragma once
// What the link button (`LinkBtn`) offers, from the link's state: "取消" / "Cancel" while a
// search or a transfer runs (a click stops it), "断开" / "Unlink" while online, "联机" /
// "Link" otherwise. So it never reads "Unlink" while the status still says the program is
// connecting, and clicking it then does not start the search over again.

#include <QString>

namespace cantovox {

struct LinkContext;

enum class LinkButtonRole { Link, Unlink, Cancel };

LinkButtonRole linkButtonRole(const LinkContext& ctx);
// The caption of `role` in the language (1 Chinese, 0 English).
QString linkButtonCaption(LinkButtonRole role, int uiLanguage);

}  // namespace cantovox
