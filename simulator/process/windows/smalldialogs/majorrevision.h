#pragma once
// Select Major Revision: the revision Add Favorite stores with a module.
// MajorRevisionChoice is the dialog's logic; frmSelMa draws it.

#include <QString>
#include <QStringList>

class QWidget;

namespace varnholt {

// ChosenRev after Cancel: nothing is to be added.
inline const QString kRevisionCancelled = QStringLiteral("XXXX");

class MajorRevisionChoice {
public:
    // "1" to "99".
    static QStringList revisions();
    static QString prompt(const QString &modForRev);

    // The chosen revision ("1" to "99"), or "XXXX" after Cancel. Opening
    // selects the first entry, so it starts at "1".
    QString ChosenRev = QStringLiteral("1");

    // listIndex counts from 0; an index outside the list changes nothing.
    void choose(int listIndex);
    void cancel() { ChosenRev = kRevisionCancelled; }
};

// Shows Select Major Revision modally through the dialog provider, owned by
// owner, naming the module modForRev. Returns ChosenRev: the revision, or
// "XXXX" when the student backed out with Cancel; OK, Escape and the close
// box keep the revision chosen in the list.
QString askMajorRevision(const QString &modForRev, QWidget *owner);

} // namespace varnholt
