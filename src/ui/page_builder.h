#pragma once
// Builds the pages of FormPageItem, the bottom panel AdvPanel1 and the system panel
// AdvPageControl1 from the catalogue: parameter sections (a row per parameter: label, control,
// value pane, phase button) and EQ band strips (a column per band).

#include <QWidget>

#include "ui/band_strip_view.h"
#include "ui/control_factory.h"

class QStackedWidget;
class QTabWidget;

namespace cantovox {

class SectionBox;

// A section with one row per catalogue entry of page group `group`, slots first..last.
SectionBox* buildParamSection(ControlFactory& f, const QString& name, const QString& zh,
                              const QString& en, int group, int first, int last, QWidget* parent);

// The EQ band strip of a page group: one column per band (kBandColumnWidth). A `scrolling`
// strip sits in a BandStripView with its scroll box and scroll bar.
QWidget* buildBandStrip(UiContext& ui, ControlFactory& f, int group, const BandStripInfo* scrolling,
                        QWidget* parent);

// The dynamic EQ page: three band sections with their type buttons and dynamics.
QWidget* buildDynamicEqPage(ControlFactory& f, QWidget* parent);

// Every page of FormPageItem (indices 0 to 8).
void buildFormPages(UiContext& ui, ControlFactory& f, QStackedWidget* pages);

// The bottom panel: graph area, EQ pass and reset, auto/manual and sing/disco, copy buttons.
QWidget* buildBottomPanel(ControlFactory& f, QWidget* parent, QWidget** graphArea);

// The system panel's page control with its three pages.
QTabWidget* buildSystemPanel(ControlFactory& f, QWidget* parent);

}  // namespace cantovox
