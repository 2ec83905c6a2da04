#pragma once
// The "course" scheme: serves the program folder's course/ as
// "course://local/morvend2/", names confined to that folder. The scheme
// must be registered before the application object is made.

#include <QWebEngineUrlSchemeHandler>

namespace morvend {

// Registers the "course" scheme with the browser engine; call once at the
// start of main(), before QApplication. "morvend2:" links stay an unknown
// scheme: the engine hands them to the page's navigation rules only on a
// real click, and they are never loaded.
void registerCourseSchemes();

class CourseSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit CourseSchemeHandler(QString courseFolder, QObject *parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_courseFolder;
};

} // namespace morvend
