/*
 * Turns a table widget into a read-only two-column list, with no edit triggers, single whole-row
 * selection, hidden row numbers, a key column sized to its contents and a stretched value column.
 * setRows rebuilds the table from two string lists. keyAt and valueAt read the cells back. A cell
 * click is reduced to rowClicked with only the row.
 */
#include "ui/widgets/value_list_editor.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace cantovox {

ValueListEditor::ValueListEditor(const QString& name, QWidget* parent)
    : QTableWidget(0, 2, parent) {
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setTitles(QStringLiteral("NO."), QStringLiteral("File Name"));
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
}

void ValueListEditor::setTitles(const QString& key, const QString& value) {
    setHorizontalHeaderLabels({key, value});
}

void ValueListEditor::setRows(const QStringList& keys, const QStringList& values) {
    // Surplus entries of the longer list are dropped: three keys and two values give two rows.
    const int rows = static_cast<int>(std::min(keys.size(), values.size()));
    // Going to zero first deletes every old item before the new count is set.
    setRowCount(0);
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        setItem(r, 0, new QTableWidgetItem(keys.at(r)));
        setItem(r, 1, new QTableWidgetItem(values.at(r)));
    }
}

QString ValueListEditor::keyAt(int row) const {
    const QTableWidgetItem* i = item(row, 0);
    // A row out of range has no item and reads as an empty string.
    return i != nullptr ? i->text() : QString();
}

QString ValueListEditor::valueAt(int row) const {
    const QTableWidgetItem* i = item(row, 1);
    return i != nullptr ? i->text() : QString();
}

void ValueListEditor::keyPressEvent(QKeyEvent* event) {
    // Printable characters are accepted and dropped. Keys with empty or non-printable text, such
    // as the arrows, still reach the table for navigation.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace cantovox
