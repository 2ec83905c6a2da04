#include "viewer/core/wordpoll.h"

#include "viewer/core/mediasink.h"
#include "viewer/core/trace.h"
#include "viewer/core/words.h"

#include <QRegularExpression>

namespace morvend {

bool isSoundCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^v\\d{4}$"));
    return pattern.match(code).hasMatch();
}

WordPoll::WordPoll(ViewerWords &words, MediaSink &media, QString base, const Trace &trace,
                   std::function<void(bool)> showPanel, QObject *parent)
    : QObject(parent)
    , m_words(words)
    , m_media(media)
    , m_base(std::move(base))
    , m_trace(trace)
    , m_showPanel(std::move(showPanel))
{
    TimerEnd.setInterval(1000);
    connect(&TimerEnd, &platform::TickTimer::timeout, this, &WordPoll::poll);
}

void WordPoll::start() { TimerEnd.start(); }

void WordPoll::stop() { TimerEnd.stop(); }

void WordPoll::poll()
{
    if (const std::optional<QString> code = m_words.takeSoundRequest()) {
        if (*code == QLatin1String("v0000")) {
            m_trace.line(QStringLiteral("media"), QStringLiteral("stop"));
            m_media.stopAll();
        } else if (isSoundCode(*code)) {
            const QString source = m_base + QLatin1Char('c') + code->mid(1, 2) + QLatin1Char('/') + *code
                                   + QStringLiteral(".wav");
            m_trace.line(QStringLiteral("media"), QStringLiteral("narration ") + source);
            m_media.playNarration(source);
        } else {
            // Taken all the same, so a bad request does not come back every second.
            m_trace.line(QStringLiteral("media"), QStringLiteral("ignored sound request ") + *code);
        }
    }
    m_showPanel(m_words.labIsOpen());
}

} // namespace morvend
