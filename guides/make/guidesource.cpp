/*
 * Turns the plain text of a guide into sections of blocks in one pass, judging a line by how it
 * begins. Reader::read walks the lines with m_at, and fence moves the same index on through a rung
 * block, so that read resumes after the closing fence. New blocks go into the last section, while
 * m_open remembers the paragraph or list item that a plain line continues. Faults are gathered
 * with their source line and the reading goes on, so one run can report several.
 */
#include "guides/make/guidesource.h"

#include <QRegularExpression>

namespace guides {

namespace {

// Serves one call of read, which moves m_out away at its end. m_open points into the blocks of the
// last section, so it has to be cleared before a block or section is pushed; add and heading do
// that first.
class Reader {
public:
    Reader(const QString &text, QString origin) : m_lines(text.split(u'\n')), m_origin(std::move(origin)) {}

    SourceRead read()
    {
        for (m_at = 0; m_at < int(m_lines.size()); ++m_at) {
            const QString line = m_lines[m_at].trimmed();
            if (line.isEmpty()) {
                m_open = nullptr;
                continue;
            }
            if (line.startsWith(QLatin1String("<!--"))) {
                // Stops on the line that holds the closing mark, or on the last line when none
                // does, and the outer loop steps past it. m_open is left alone, so a paragraph may
                // go on below a remark.
                while (!m_lines[m_at].contains(QLatin1String("-->")) && m_at + 1 < int(m_lines.size()))
                    ++m_at;
                continue;
            }
            if (line.startsWith(QLatin1String("title:"))) {
                if (!m_out.guide.title.isEmpty() || !m_out.guide.sections.empty())
                    fault(QStringLiteral("the title is given once, on the first line"));
                m_out.guide.title = line.mid(6).trimmed();
            } else if (line.startsWith(QLatin1String("# ")) || line.startsWith(QLatin1String("## "))) {
                heading(line);
            } else if (line.startsWith(QLatin1String("```"))) {
                fence(line);
            } else if (line == QLatin1String("@notrun")) {
                add(Block::Kind::NotRun);
            } else if (line.startsWith(QLatin1String("!["))) {
                picture(line);
            } else if (line.startsWith(QLatin1String("- "))) {
                listItem(Block::Kind::Bullets, line.mid(2));
            } else if (static const QRegularExpression step(QStringLiteral("^\\d+\\. ")); step.match(line).hasMatch()) {
                // The written number is dropped: "12. Press Run" has its first blank at index 3,
                // so the item is "Press Run".
                listItem(Block::Kind::Steps, line.mid(line.indexOf(u' ') + 1));
            } else if (m_open) {
                // A line that goes on the paragraph or list item above it.
                m_open->items.last() += u' ' + line;
            } else {
                add(Block::Kind::Paragraph)->items << line;
                m_open = &current()->blocks.back();
            }
        }
        if (m_out.guide.title.isEmpty())
            m_out.faults << QStringLiteral("%1: the guide has no title line").arg(m_origin);
        return std::move(m_out);
    }

private:
    void fault(const QString &what, int line = -1)
    {
        m_out.faults << QStringLiteral("%1:%2: %3").arg(m_origin).arg((line < 0 ? m_at : line) + 1).arg(what);
    }

    Section *current() { return m_out.guide.sections.empty() ? nullptr : &m_out.guide.sections.back(); }

    // The pointer returned holds only until the next block is pushed into the section, so callers
    // fill the block at once.
    Block *add(Block::Kind kind)
    {
        m_open = nullptr;
        Section *section = current();
        if (!section) {
            // A chapter is made up for stray text, so that the block has a place and the blocks
            // after it do not repeat the fault.
            fault(QStringLiteral("text before the first chapter"));
            m_out.guide.sections.push_back({1, m_at, QStringLiteral("(no chapter)"), {}, {}});
            section = current();
        }
        Block block;
        block.kind = kind;
        block.line = m_at + 1;
        section->blocks.push_back(std::move(block));
        return &section->blocks.back();
    }

    void heading(const QString &line)
    {
        m_open = nullptr;
        Section section;
        section.level = line.startsWith(QLatin1String("## ")) ? 2 : 1;
        section.line = m_at + 1;
        section.title = line.mid(section.level + 1).trimmed();
        if (section.level == 2 && section.title.startsWith(QLatin1String("instruction "))) {
            // "instruction XIC" loses its 12 leading characters, and XIC serves as both mnemonic
            // and title. A chapter is not treated so: "# instruction XIC" keeps its full title.
            section.mnemonic = section.title.mid(12).trimmed();
            section.title = section.mnemonic;
        }
        if (section.title.isEmpty())
            fault(QStringLiteral("a heading without a title"));
        if (section.level == 2 && m_out.guide.sections.empty())
            fault(QStringLiteral("a section before the first chapter"));
        m_out.guide.sections.push_back(std::move(section));
    }

    void listItem(Block::Kind kind, const QString &text)
    {
        Section *section = current();
        // An item joins the list above only when that list is the last block, is of the same kind,
        // and the line just before is not blank. Bullets, a blank line and more bullets make two
        // blocks; a bullet right under a step starts a new list.
        const bool goesOn = section && !section->blocks.empty() && section->blocks.back().kind == kind
                            && m_at > 0 && !m_lines[m_at - 1].trimmed().isEmpty();
        Block *block = goesOn ? &section->blocks.back() : add(kind);
        block->items << text.trimmed();
        m_open = block;
    }

    void picture(const QString &line)
    {
        static const QRegularExpression form(QStringLiteral("^!\\[([^\\]]+)\\]\\(screen:([A-Za-z0-9_-]+)\\)$"));
        const QRegularExpressionMatch match = form.match(line);
        if (!match.hasMatch()) {
            fault(QStringLiteral("a picture is written ![caption](screen:<name>)"));
            return;
        }
        Block *block = add(Block::Kind::Picture);
        block->caption = match.captured(1);
        block->picture = match.captured(2);
    }

    void fence(const QString &line)
    {
        const int start = m_at;
        if (!line.startsWith(QLatin1String("```rung"))) {
            // After this fault the block is read as a rung block all the same, so its lines are
            // consumed up to the closing fence and not taken for paragraphs.
            fault(QStringLiteral("a fenced block of the guides is a rung block (```rung <caption>)"));
        }
        Block *block = add(Block::Kind::Rung);
        block->rung.caption = line.mid(7).trimmed();
        QString comment, routine;
        for (++m_at; m_at < int(m_lines.size()); ++m_at) {
            const QString l = m_lines[m_at].trimmed();
            if (l.startsWith(QLatin1String("```")))
                return finishRung(*block, start);
            if (l.isEmpty())
                continue;
            if (!rungLine(block->rung, l, comment, routine, m_at + 1))
                fault(QStringLiteral("\"%1\" is no line of a rung block").arg(l));
        }
        // Reached only when the text ran out; m_at is then past the last line, so the fault names
        // the opening fence.
        fault(QStringLiteral("the rung block is not closed"), start);
    }

    void finishRung(Block &block, int start)
    {
        if (block.rung.rungs.empty())
            fault(QStringLiteral("the rung block holds no rung"), start);
        if (block.rung.caption.isEmpty())
            fault(QStringLiteral("the rung block has no caption"), start);
    }

    // Sorts one line into the example by its prefix; false makes fence report the line. The
    // prefixes are tested before the closing semicolon, so a comment that ends in one stays a
    // comment.
    static bool rungLine(RungExample &rung, const QString &l, QString &comment, QString &routine, int line)
    {
        const auto words = [&](int skip) { return l.mid(skip).simplified().split(u' ', Qt::SkipEmptyParts); };
        if (l.startsWith(QLatin1String("tag:"))) {
            const QStringList w = words(4);
            if (w.size() < 2 || w.size() > 3)
                return false;
            rung.tags.push_back({w[0], w[1], w.size() == 3 ? w[2] : QString()});
        } else if (l.startsWith(QLatin1String("set:"))) {
            const QStringList w = words(4);
            // Start values share the event list at time 0 and are refused once a later event is
            // there, which keeps the list in time order.
            if (w.size() != 2 || (!rung.events.empty() && rung.events.back().atMs > 0))
                return false;
            rung.events.push_back({0, w[0], w[1]});
        } else if (l.startsWith(QLatin1String("at:"))) {
            const QStringList w = words(3);
            bool number = false;
            const int ms = w.size() == 3 ? w[0].toInt(&number) : 0;
            // Times may repeat but not fall: 600 after 600 is taken, 500 after 600 is refused.
            if (!number || ms < 0 || (!rung.events.empty() && rung.events.back().atMs > ms))
                return false;
            rung.events.push_back({ms, w[1], w[2]});
        } else if (l.startsWith(QLatin1String("gives:"))) {
            const QStringList w = words(6);
            if (w.size() != 2)
                return false;
            rung.gives.push_back({w[0], w[1], line});
        } else if (l.startsWith(QLatin1String("run:"))) {
            bool number = false;
            rung.runMs = l.mid(4).trimmed().toInt(&number);
            return number;
        } else if (l.startsWith(QLatin1String("comment:"))) {
            comment = l.mid(8).trimmed();
        } else if (l.startsWith(QLatin1String("routine:"))) {
            routine = l.mid(8).trimmed();
        } else if (l.endsWith(u';')) {
            rung.rungs.emplace_back(l, comment, routine);
            comment.clear();
        } else {
            return false;
        }
        return true;
    }

    QStringList m_lines;
    QString m_origin;
    int m_at = 0;
    SourceRead m_out;
    Block *m_open = nullptr; // the paragraph or list item a next line goes on
};

} // namespace

SourceRead readGuideSource(const QString &text, const QString &origin)
{
    return Reader(text, origin).read();
}

} // namespace guides
