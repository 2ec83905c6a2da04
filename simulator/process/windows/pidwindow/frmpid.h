#pragma once
// The "PID Setup" window of one PID instruction: modeless, owned by the
// main window, one per PID number. It draws the fields of its PidSession
// and routes focus, mouse and keys to it; the registry opens, refreshes,
// renumbers and closes it.

#include "simulator/process/pidsetup/pidsession.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/process/pidsetup/pidwindowregistry.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStyle;

namespace varnholt {

class Simulator;

inline const QString kPIDHelpFile = QString(platform::help::kPIDFile);
inline const QString kPIDHelpTopic = platform::help::kPIDSetup.page;

class frmPID : public QWidget, public pidsetup::PidWindow {
    Q_OBJECT
public:
    // tags defaults to the simulator's tag values.
    frmPID(Simulator &sim, pidsetup::PidWindowRegistry *registry, int pidno, const QString &controlBlockAddr,
           QWidget *owner, std::unique_ptr<pidsetup::TagAccess> tags = {});
    ~frmPID() override;

    const pidsetup::PidSession &session() const { return m_session; }
    QLineEdit *box(const QString &name) const;
    QScrollBar *spin(const QString &fieldName) const;
    QComboBox *list(const QString &fieldName) const;
    QLineEdit *txtFake() const { return m_txtFake; }
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

    // PidWindow
    int pidno() const override { return m_session.pidno(); }
    void setPidNo(int pidno) override { m_session.setPidNo(pidno); }
    void Updatetxts(const QString &controlBlockAddr) override;
    void closeWindow() override;

    // The field boxes' events (called by the boxes).
    void boxFocusIn(int f);
    void boxFocusOut(int f);
    void boxDoubleClick(int f);
    bool boxTyped(QLineEdit *box, QChar c);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTuning(QWidget *frame);
    void placeField(QWidget *frame, int f, const char *label, int top, int labelWidth, int boxLeft, int boxWidth);
    void buildFlags(QWidget *frame);
    void buildButtons();
    void buildTabOrder();
    void sync();
    void syncField(int f);
    void applyFocus();
    void report(const std::optional<QString> &message);
    void clickOK();

    std::unique_ptr<pidsetup::TagAccess> m_tags;
    pidsetup::PidSession m_session;
    pidsetup::PidWindowRegistry *m_registry;
    std::array<QLineEdit *, pidsetup::kFieldCount> m_boxes{};
    std::array<QScrollBar *, pidsetup::kFieldCount> m_spins{};
    std::array<QComboBox *, pidsetup::kFieldCount> m_lists{};
    std::array<pidsetup::Look, pidsetup::kFieldCount> m_shownLook{};
    QLineEdit *m_txtFake = nullptr;
    QStyle *m_caretStyle = nullptr;
    bool m_syncing = false;
    bool m_closed = false;
};

} // namespace varnholt
