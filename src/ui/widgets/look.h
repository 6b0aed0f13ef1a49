#pragma once
// The window's palette: the colours the system names, and the few of our own.

#include <QColor>
#include <QString>

namespace cantovox::look {

inline const QColor kTabOrange{243, 152, 0};  // unselected tab text (color value 39155)
inline const QColor kWhite{255, 255, 255};
inline const QColor kGreyText{128, 128, 128};           // active band-type label text
inline const QColor kGreyFace{160, 160, 160};           // inactive band-type label face
inline const QColor kEditFrameSelected{200, 200, 200};  // 0xC8C8C8
inline const QColor kEditFrameNormal{230, 230, 230};    // 0xE6E6E6
inline const QColor kCurveOrange{255, 102, 0};
inline const QColor kCurveGrey{172, 172, 172};
inline const QColor kAccent{0, 120, 200};     // pressed bitmap-button face
inline const QColor kTitleStrip{40, 44, 52};  // title strip and tab bar
inline const QColor kFaceReleased{236, 238, 241};
inline const QColor kMutedRed{210, 50, 40};

// A QColor from a 0xRRGGBB number.
inline QColor fromRgb(unsigned rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace cantovox::look
