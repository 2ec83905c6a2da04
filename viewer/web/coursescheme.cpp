#include "viewer/web/coursescheme.h"

#include "viewer/core/courselocation.h"
#include "viewer/core/navigation.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace morvend {

void registerCourseSchemes()
{
    QWebEngineUrlScheme course(kCourseScheme.toLatin1());
    course.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    course.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed
                    | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(course);
}

CourseSchemeHandler::CourseSchemeHandler(QString courseFolder, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_courseFolder(std::move(courseFolder))
{
}

void CourseSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const auto path = courseFileFor(job->requestUrl(), m_courseFolder);
    if (!path) {
        job->fail(QWebEngineUrlRequestJob::UrlInvalid);
        return;
    }
    auto *file = new QFile(*path, job); // the job owns the file it is served from
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(contentTypeFor(*path), file);
}

} // namespace morvend
