#pragma once
// Value list (ValueListEditor1): a two-column table of keys and values under the titles "NO."
// and "File Name". Nothing in it can be edited and typing is ignored (no search by letters
// either); a click on a row announces the row.

#include <QStringList>
#include <QTableWidget>

namespace cantovox {

class ValueListEditor : public QTableWidget {
    Q_OBJECT
  public:
    ValueListEditor(const QString& name, QWidget* parent = nullptr);

    // Replaces every row: key i is `keys`[i], value i is `values`[i].
    void setRows(const QStringList& keys, const QStringList& values);
    // Sets the column titles.
    void setTitles(const QString& key, const QString& value);
    QString keyAt(int row) const;
    QString valueAt(int row) const;

  signals:
    void rowClicked(int row);

  protected:
    // ValueListEditor1KeyPress: every typed character is discarded.
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
};

}  // namespace cantovox
