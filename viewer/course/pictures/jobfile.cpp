#include "viewer/course/pictures/jobfile.h"

#include <QStringList>

#include <optional>

namespace course {

namespace {

// The first word of a line and the rest after one blank.
std::pair<QString, QString> split(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {line, QString()};
    return {line.left(blank), line.mid(blank + 1).trimmed()};
}

std::optional<int> number(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

class Reader {
public:
    QString error;
    std::vector<Job> jobs;

    void line(int n, const QString &raw)
    {
        const QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        const auto [word, rest] = split(text);
        if (word == QLatin1String("from"))
            m_origin = rest;
        else if (word == QLatin1String("picture"))
            openPicture(n, rest);
        else if (word == QLatin1String("video"))
            openVideo(n, rest);
        else if (word == QLatin1String("end"))
            close(n);
        else if (!m_open)
            fail(n, QStringLiteral("\"%1\" stands outside a picture or video").arg(word));
        else if (word == QLatin1String("comment"))
            m_comment = rest;
        else if (word == QLatin1String("rung"))
            addRung(rest);
        else if (word == QLatin1String("tag"))
            addTag(n, rest);
        else if (word == QLatin1String("routine") && m_video)
            setRoutine(n, rest);
        else if (word == QLatin1String("at") && m_video)
            addEvent(n, rest);
        else if (word == QLatin1String("poster") && m_video)
            setPoster(n, rest);
        else
            fail(n, QStringLiteral("\"%1\" is not a line of a %2").arg(word, m_video ? "video" : "picture"));
    }

    void finish(int lastLine)
    {
        if (error.isEmpty() && m_open)
            fail(lastLine, QStringLiteral("the last job has no \"end\""));
    }

private:
    void fail(int n, const QString &what)
    {
        if (error.isEmpty())
            error = QStringLiteral("line %1: %2").arg(n).arg(what);
    }

    void openPicture(int n, const QString &rest)
    {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto width = words.size() == 2 ? number(words[1], 200, 4000) : std::nullopt;
        if (m_open || !width)
            return fail(n, QStringLiteral("a picture is \"picture <file> <width 200 to 4000>\" after an \"end\""));
        m_open = true;
        m_video = false;
        m_picture = PictureJob{m_origin, words[0], StillRequest{}};
        m_picture.request.width = *width;
    }

    void openVideo(int n, const QString &rest)
    {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::optional<int> width, fps, length;
        if (words.size() == 4) {
            width = number(words[1], 200, 4000);
            fps = number(words[2], 1, 30);
            length = number(words[3], 500, 30000);
        }
        if (m_open || !width || !fps || !length)
            return fail(n, QStringLiteral("a video is \"video <folder> <width> <frames a second 1 to 30> "
                                          "<length 500 to 30000 ms>\" after an \"end\""));
        m_open = true;
        m_video = true;
        m_clip = VideoJob{m_origin, words[0], VideoRequest{}};
        m_routine.clear();
        m_clip.request.width = *width;
        m_clip.request.fps = *fps;
        m_clip.request.lengthMs = *length;
    }

    // The rungs after it belong to the routine it names, which the main
    // routine's JSRs call.
    void setRoutine(int n, const QString &rest)
    {
        if (rest.isEmpty() || rest.contains(QLatin1Char(' ')))
            return fail(n, QStringLiteral("a routine is \"routine <name>\""));
        m_routine = rest;
    }

    void addRung(const QString &text)
    {
        RungSpec rung{text, std::exchange(m_comment, QString()), m_video ? m_routine : QString()};
        (m_video ? m_clip.request.rungs : m_picture.request.rungs).push_back(rung);
    }

    void addTag(int n, const QString &rest)
    {
        const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || words.size() > 3)
            return fail(n, QStringLiteral("a tag is \"tag <name> <type> [<value or preset>]\""));
        (m_video ? m_clip.request.tags : m_picture.request.tags).push_back({words[0], words[1], words.value(2)});
    }

    void addEvent(int n, const QString &rest)
    {
        const auto [when, what] = split(rest);
        const auto ms = number(when, 0, 30000);
        const auto [kind, detail] = split(what);
        auto &events = m_clip.request.events;
        if (!ms || (!events.empty() && *ms < events.back().atMs))
            return fail(n, QStringLiteral("\"at\" needs a time in ms, not before the one above it"));
        if (kind == QLatin1String("note")) {
            events.push_back({*ms, QString(), detail});
            return;
        }
        const QStringList words = detail.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool expect = kind == QLatin1String("expect");
        if ((kind != QLatin1String("set") && !expect) || words.size() != 2)
            return fail(n, QStringLiteral("\"at\" is \"at <ms> set <tag> <value>\", \"at <ms> expect <tag> <value>\" "
                                          "or \"at <ms> note <text>\""));
        events.push_back({*ms, words[0], words[1], expect});
    }

    void setPoster(int n, const QString &rest)
    {
        const auto ms = number(rest, 0, 30000);
        if (!ms)
            return fail(n, QStringLiteral("\"poster\" needs a time in ms"));
        m_clip.request.posterMs = *ms;
    }

    void close(int n)
    {
        if (!m_open)
            return fail(n, QStringLiteral("\"end\" without a picture or video"));
        if ((m_video ? m_clip.request.rungs : m_picture.request.rungs).empty())
            return fail(n, QStringLiteral("a picture or video needs at least one rung"));
        if (m_video)
            jobs.emplace_back(std::move(m_clip));
        else
            jobs.emplace_back(std::move(m_picture));
        m_open = false;
    }

    QString m_origin;
    QString m_comment;
    QString m_routine;
    bool m_open = false;
    bool m_video = false;
    PictureJob m_picture;
    VideoJob m_clip;
};

} // namespace

JobFileRead readJobFile(const QString &text)
{
    Reader reader;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && reader.error.isEmpty(); ++i)
        reader.line(i + 1, lines[i]);
    reader.finish(int(lines.size()));
    JobFileRead out;
    out.error = reader.error;
    if (out.ok())
        out.jobs = std::move(reader.jobs);
    return out;
}

} // namespace course
