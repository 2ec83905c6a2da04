// The Start Trigger and Stop Trigger pages of Trend Properties: the
// condition built from tags, operations and targets, and what "No Trigger"
// turns off. The pages are the live triggers: every change reaches the
// sampler at once, without Apply, and Cancel leaves them as they stand.
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "simulator/process/trends/trendtables.h"
#include "simulator/state/simulator.h"
#include "simulator/process/windows/trendwindow/frmtrprlayout.h"

#include <QLineEdit>

namespace varnholt {

using namespace trprlayout;

TriggerTab frmTrPr::buildTrigger(QWidget *p, bool start)
{
    TriggerTab t{};
    t.noTrigger = check(p, QStringLiteral("No Trigger"), 480, 240, 1575, true);
    QGroupBox *cond = frame(p, QStringLiteral("Tag Trigger Condition"), 480, 600, 8535, 3975);
    t.condition = at(new QLineEdit(cond), 360, 360, 7335, 915);
    t.condition->setEnabled(false);
    t.andButton = at(new QPushButton(QStringLiteral("AND"), cond), 360, 1440, 1125, 345);
    t.orButton = at(new QPushButton(QStringLiteral("OR"), cond), 1680, 1440, 1125, 345);
    t.deleteButton = at(new QPushButton(QStringLiteral("Delete"), cond), 3000, 1440, 1125, 345);
    label(cond, QStringLiteral("Tag:"), 360, 2040, 495);
    t.tag = list(cond, {}, 1800, 1920, 5775);
    label(cond, QStringLiteral("Operation:"), 360, 2400, 1215);
    t.operation = list(cond, triggerOperations(), 1800, 2400, 5775);
    t.operation->setCurrentIndex(-1);
    t.optValue = option(cond, QStringLiteral("Target Value:"), 360, 2880, 1400);
    t.targetValue = at(new QLineEdit(cond), 1800, 2880, 2175, 315);
    t.optTag = option(cond, QStringLiteral("Target Tag:"), 360, 3360, 1455);
    t.targetTag = list(cond, {}, 1800, 3360, 5775);
    QGroupBox *samp = frame(p, start ? QStringLiteral("Pre-Sampling") : QStringLiteral("Post-Sampling"), 480, 4680, 8535,
                            1410);
    t.optSamples = option(samp, QStringLiteral("Samples:"), 240, 480, 1095);
    // A count or period left out of its box's range takes the nearer end and
    // the box says so; a period in seconds above 10 is the tab check's.
    t.samples = spin(samp, 1920, 360, 2175, SpinField(0, 1000, QStringLiteral("0")), QStringLiteral("Samples"));
    t.optTime = option(samp, QStringLiteral("Time Period:"), 240, 960, 1335);
    t.time = spin(samp, 1920, 840, 2175, SpinField(0, 10000, QStringLiteral("0")), QStringLiteral("Time Period"));
    t.timeUnit = list(samp, {QStringLiteral("Millisecond(s)"), QStringLiteral("Second(s)")}, 4200, 840, 1695);
    for (QWidget *w : {static_cast<QWidget *>(t.andButton), static_cast<QWidget *>(t.orButton),
                       static_cast<QWidget *>(t.deleteButton), static_cast<QWidget *>(t.tag),
                       static_cast<QWidget *>(t.operation), static_cast<QWidget *>(t.optValue),
                       static_cast<QWidget *>(t.targetValue), static_cast<QWidget *>(t.optTag),
                       static_cast<QWidget *>(t.targetTag), static_cast<QWidget *>(t.optSamples),
                       static_cast<QWidget *>(t.samples), static_cast<QWidget *>(t.optTime),
                       static_cast<QWidget *>(t.time->box), static_cast<QWidget *>(t.time->arrows),
                       static_cast<QWidget *>(t.timeUnit)})
        w->setEnabled(false);
    TriggerTab *tab = start ? &startTab : &stopTab;
    connect(t.noTrigger, &QCheckBox::toggled, this, [this, tab](bool on) { noTriggerClicked(*tab, on); });
    connect(t.tag, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.operation, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.targetTag, &QComboBox::currentIndexChanged, this, [this, tab] { triggerChanged(*tab); });
    connect(t.targetValue, &QLineEdit::textChanged, this, [this, tab] { triggerChanged(*tab); });
    // An option acts when it becomes selected; losing the selection does
    // nothing, so what it enabled stays as it was.
    connect(t.optValue, &QRadioButton::toggled, this, [this, tab](bool on) {
        if (on)
            targetChosen(*tab, true);
    });
    connect(t.optTag, &QRadioButton::toggled, this, [this, tab](bool on) {
        if (on)
            targetChosen(*tab, false);
    });
    connect(t.optSamples, &QRadioButton::toggled, this, [this, tab](bool on) {
        if (on)
            samplingChosen(*tab, true);
        publishTriggers();
    });
    connect(t.optTime, &QRadioButton::toggled, this, [this, tab](bool on) {
        if (on)
            samplingChosen(*tab, false);
        publishTriggers();
    });
    // The sampler reads the tabs as they stand, so every change of the
    // pre- or post-sampling reaches it at once.
    connect(t.samples->box, &QLineEdit::textChanged, this, [this] { publishTriggers(); });
    connect(t.time->box, &QLineEdit::textChanged, this, [this] { publishTriggers(); });
    connect(t.timeUnit, &QComboBox::currentIndexChanged, this, [this] { publishTriggers(); });
    connect(t.optValue, &QRadioButton::toggled, this, [this] { publishTriggers(); });
    return t;
}

namespace {

// Neither "Target Value:" nor "Samples:" is chosen while a trigger is off;
// clearing "No Trigger" chooses them again.
void unchooseFirstOptions(TriggerTab &t)
{
    for (QRadioButton *option : {t.optValue, t.optSamples}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace

void frmTrPr::targetChosen(TriggerTab &t, bool value)
{
    t.targetValue->setEnabled(value);
    t.targetTag->setEnabled(!value);
    triggerChanged(t);
}

void frmTrPr::samplingChosen(TriggerTab &t, bool bySamples)
{
    t.samples->setEnabled(bySamples);
    t.time->box->setEnabled(!bySamples);
    t.time->arrows->setEnabled(!bySamples);
    t.timeUnit->setEnabled(!bySamples);
}

void frmTrPr::noTriggerClicked(TriggerTab &t, bool on)
{
    if (m_showingTrigger)
        return;
    t.samples->setText(on ? QStringLiteral("0") : QStringLiteral("100"));
    t.time->setText(on ? QStringLiteral("0") : QStringLiteral("1"));
    if (on) {
        // Switching the trigger off forgets its condition and the time
        // unit: each list loses its choice and the target value is emptied,
        // one change at a time, so the condition text is rebuilt after each
        // as the student would see it.
        t.tag->setCurrentIndex(-1);
        t.operation->setCurrentIndex(-1);
        t.targetValue->clear();
        t.targetTag->setCurrentIndex(-1);
        t.timeUnit->setCurrentIndex(-1);
        triggerChanged(t);
    }
    // The target tag list, the time box and its unit keep their state: a
    // trigger switched off after "Target Tag:" or "Time Period:" was chosen
    // leaves them enabled, emptied.
    for (QWidget *w : {static_cast<QWidget *>(t.tag), static_cast<QWidget *>(t.operation),
                       static_cast<QWidget *>(t.optValue), static_cast<QWidget *>(t.targetValue),
                       static_cast<QWidget *>(t.optTag), static_cast<QWidget *>(t.optSamples),
                       static_cast<QWidget *>(t.samples), static_cast<QWidget *>(t.optTime),
                       static_cast<QWidget *>(t.time->arrows)})
        w->setEnabled(!on);
    if (on) {
        unchooseFirstOptions(t);
        publishTriggers();
        return;
    }
    // Clearing "No Trigger" chooses "Target Value:" and "Samples:", each
    // acting as its own click would.
    t.optValue->setChecked(true);
    targetChosen(t, true);
    t.optSamples->setChecked(true);
    samplingChosen(t, true);
    publishTriggers();
}

void frmTrPr::publishTriggers()
{
    if (m_showingTrigger)
        return;
    setViewTriggers(m_sim.TrendView, readTrigger(startTab), readTrigger(stopTab));
    std::vector<QString> tags;
    for (int i = 0; i < startTab.tag->count(); ++i)
        tags.push_back(startTab.tag->itemText(i));
    m_sim.TrendView.triggerTags = std::move(tags);
}

TriggerSettings frmTrPr::readTrigger(const TriggerTab &t) const
{
    TriggerSettings s;
    s.noTrigger = t.noTrigger->isChecked();
    s.side.tag = t.tag->currentText();
    if (t.operation->currentIndex() >= 0)
        s.side.operation = t.operation->currentIndex();
    s.side.targetIsValue = !t.optTag->isChecked();
    s.side.targetValue = t.targetValue->text();
    s.side.targetTag = t.targetTag->currentText();
    s.bySamples = !t.optTime->isChecked();
    s.samples = t.samples->text();
    s.timePeriod = t.time->text();
    s.timeUnit = t.timeUnit->currentText();
    return s;
}

void frmTrPr::triggerChanged(TriggerTab &t)
{
    if (m_showingTrigger)
        return;
    const TriggerSettings s = readTrigger(t);
    if (const auto text = conditionText(s.side))
        t.condition->setText(*text);
    const TriggerButtons b = conditionButtons(s.side);
    t.andButton->setEnabled(b.andOr);
    t.orButton->setEnabled(b.andOr);
    t.deleteButton->setEnabled(b.del);
    publishTriggers();
}

void frmTrPr::showTrigger(TriggerTab &t, const TriggerSettings &s)
{
    m_showingTrigger = true;
    QStringList tags;
    for (const TrendPenSettings &pen : model.copy.view.pens)
        tags << pen.tag;
    for (QComboBox *box : {t.tag, t.targetTag}) {
        box->clear();
        box->addItems(tags);
    }
    t.tag->setCurrentIndex(int(tags.indexOf(s.side.tag)));
    t.targetTag->setCurrentIndex(int(tags.indexOf(s.side.targetTag)));
    t.operation->setCurrentIndex(s.side.operation.value_or(-1));
    t.targetValue->setText(s.side.targetValue);
    t.noTrigger->setChecked(s.noTrigger);
    (s.side.targetIsValue ? t.optValue : t.optTag)->setChecked(true);
    (s.bySamples ? t.optSamples : t.optTime)->setChecked(true);
    if (s.noTrigger)
        unchooseFirstOptions(t);
    t.samples->setText(s.samples);
    t.time->setText(s.timePeriod);
    select(t.timeUnit, s.timeUnit);
    m_showingTrigger = false;
    const bool on = !s.noTrigger;
    for (QWidget *w : {static_cast<QWidget *>(t.tag), static_cast<QWidget *>(t.operation),
                       static_cast<QWidget *>(t.optValue), static_cast<QWidget *>(t.optTag),
                       static_cast<QWidget *>(t.optSamples), static_cast<QWidget *>(t.optTime)})
        w->setEnabled(on);
    // The target tag list, the time box and its unit follow the choice
    // alone, as they do while "No Trigger" is ticked.
    t.targetValue->setEnabled(on && s.side.targetIsValue);
    t.targetTag->setEnabled(!s.side.targetIsValue);
    t.samples->setEnabled(on && s.bySamples);
    t.time->box->setEnabled(!s.bySamples);
    t.time->arrows->setEnabled(on && !s.bySamples);
    t.timeUnit->setEnabled(!s.bySamples);
    t.condition->setText(conditionText(s.side).value_or(QString()));
    const TriggerButtons b = conditionButtons(s.side);
    t.andButton->setEnabled(on && b.andOr);
    t.orButton->setEnabled(on && b.andOr);
    t.deleteButton->setEnabled(on && b.del);
    // What the tab shows now is what the sampler evaluates.
    publishTriggers();
}

} // namespace varnholt
