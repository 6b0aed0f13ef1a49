#pragma once
// The preset list: one row per preset file of the preset folder, keyed by a running number
// from 0, with the preset's name. The window shows it (ValueListEditor1) and cantovox-cli
// prints it; both read it from here.
//
// Every file is kept, however many there are: the overwrite check must see every name, or a
// save would replace a file without asking.

#include <QString>
#include <QStringList>

namespace cantovox {

class PresetList {
  public:
    // ListPresetFiles: the files of `folder` that match "*.Nddt*", sorted by file name, each
    // under its preset name. An absent folder gives an empty list.
    void refill(const QString& folder);

    int count() const { return static_cast<int>(names_.size()); }
    bool empty() const { return names_.isEmpty(); }
    // The name of row `row`; empty outside the list.
    QString nameAt(int row) const;
    // The key of row `row`: its number in decimal, from "0".
    static QString keyOf(int row) { return QString::number(row); }
    const QStringList& names() const { return names_; }

    // How many rows carry exactly `name` (case counts): the save asks once for each.
    int countEqual(const QString& name) const;

  private:
    QStringList names_;
};

}  // namespace cantovox
