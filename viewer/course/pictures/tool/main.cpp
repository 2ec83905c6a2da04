// coursepictures: draws the rung pictures and figure-video frames the course
// build asks for. Usage: coursepictures <job file> <output folder>, or
// coursepictures --facts, which prints what the course checker holds the
// pages to: "world <I/O Worlds item>" and "chassis <word> <type>" lines. A video's
// folder gets its frames f0000.png ... and poster.png, the last frame's
// rungs and note for the page that links the video.
// Every output path of the job file is a relative path below the output
// folder. Prints "<source place>: <fault>" for every job that fails and
// then ends with 1.

#include "platform/paths/paths.h"
#include "viewer/course/pictures/jobfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <optional>

namespace {

// folder + the relative path, each part a safe name; nothing otherwise.
std::optional<QString> below(const QString &folder, const QString &relative)
{
    QString path = folder;
    for (const QString &part : relative.split(QLatin1Char('/'))) {
        const auto child = platform::paths::childPath(path, part);
        if (!child)
            return std::nullopt;
        path = *child;
    }
    return path;
}

QString runPicture(const course::PictureJob &job, const QString &root)
{
    const auto path = below(root, job.output);
    if (!path || !job.output.endsWith(QLatin1String(".png")))
        return QStringLiteral("the picture %1 is no PNG file below the course").arg(job.output);
    const course::PictureOutcome picture = course::drawStill(job.request);
    if (!picture.ok())
        return picture.error;
    if (!QDir().mkpath(QFileInfo(*path).path()) || !picture.image.save(*path, "PNG"))
        return QStringLiteral("%1 could not be written").arg(*path);
    return {};
}

QString runVideo(const course::VideoJob &job, const QString &root)
{
    const auto folder = below(root, job.folder);
    if (!folder)
        return QStringLiteral("the frame folder %1 is not below the course").arg(job.folder);
    const course::FramesOutcome frames = course::scanFrames(job.request);
    if (!frames.ok())
        return frames.error;
    if (!QDir().mkpath(*folder))
        return QStringLiteral("%1 could not be made").arg(*folder);
    if (!frames.poster.save(*folder + QStringLiteral("/poster.png"), "PNG"))
        return QStringLiteral("%1/poster.png could not be written").arg(*folder);
    for (std::size_t i = 0; i < frames.frames.size(); ++i) {
        const QString file = QStringLiteral("%1/f%2.png").arg(*folder).arg(int(i), 4, 10, QLatin1Char('0'));
        if (!frames.frames[i].save(file, "PNG"))
            return QStringLiteral("%1 could not be written").arg(file);
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QLatin1String("--facts")) {
        QTextStream out(stdout);
        const course::SimulatorFacts facts = course::simulatorFacts();
        for (const QString &world : facts.worlds)
            out << "world " << world << "\n";
        for (const auto &[word, type] : facts.chassis)
            out << "chassis " << word << " " << type << "\n";
        return 0;
    }
    if (args.size() != 3) {
        err << "usage: coursepictures <job file> <output folder> | coursepictures --facts\n";
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << args[1] << ": " << file.errorString() << "\n";
        return 1;
    }
    const course::JobFileRead read = course::readJobFile(QString::fromUtf8(file.readAll()));
    if (!read.ok()) {
        err << args[1] << ": " << read.error << "\n";
        return 1;
    }
    // Every job runs, so that one build names every fault of the source.
    int result = 0;
    for (const course::Job &job : read.jobs) {
        const auto *picture = std::get_if<course::PictureJob>(&job);
        const QString origin = picture ? picture->origin : std::get<course::VideoJob>(job).origin;
        const QString fault = picture ? runPicture(*picture, args[2]) : runVideo(std::get<course::VideoJob>(job), args[2]);
        if (!fault.isEmpty()) {
            err << origin << ": " << fault << "\n";
            result = 1;
        }
    }
    return result;
}
