#pragma once
// Builds the pages of FormPageItem, the bottom panel AdvPanel1 and the system panel
// AdvPageControl1 from the catalogue: parameter sections (a row per parameter: label, control,
// value pane, phase button) and EQ band strips (a column per band).

#include <QWidget>

#include "ui/control_factory.h"

class QStackedWidget;
class QTabWidget;

namespace cantovox {

class SectionBox;

// A section with one row per catalogue entry of page group `group`, slots first..last.
SectionBox* buildParamSection(ControlFactory& f, const QString& name, const QString& zh,
                              const QString& en, int group, int first, int last, QWidget* parent);

// The EQ band strip of a page group: one 65-pixel column per band. With `visibleBands` > 0
// the strip sits in a scroll box of that many columns with its own scroll bar below, named
// `scrollBoxName` and `scrollBarName`.
QWidget* buildBandStrip(UiContext& ui, ControlFactory& f, int group, int visibleBands,
                        const QString& scrollBoxName, const QString& scrollBarName,
                        QWidget* parent);

// The dynamic EQ page: three band sections with their type buttons and dynamics.
QWidget* buildDynamicEqPage(ControlFactory& f, QWidget* parent);

// Every page of FormPageItem (indices 0 to 8).
void buildFormPages(UiContext& ui, ControlFactory& f, QStackedWidget* pages);

// The bottom panel: graph area, EQ pass and reset, auto/manual and sing/disco, copy buttons.
QWidget* buildBottomPanel(UiContext& ui, ControlFactory& f, QWidget* parent, QWidget** graphArea);

// The system panel's page control with its three pages.
QTabWidget* buildSystemPanel(UiContext& ui, ControlFactory& f, QWidget* parent);

}  // namespace cantovox
