#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

#include "Canvas.h"
#include "Exception.h"
#include "RegionalSettings.h"
#include "WindowSystem.h"

namespace vantrel::platform {

namespace {
TApplication gApplication;

// The program's icon: the picture stored as the resource MAINICON (SVG),
// drawn at the sizes that title bars, task bars and switchers ask for.
QIcon mainIcon() {
    QSvgRenderer picture(QStringLiteral(":/MAINICON"));
    QIcon icon;
    if (!picture.isValid()) return icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Rounds a scale factor as Qt rounds the one it works out from a screen's
// density under `policy`, never below 1: a logical pixel is then a whole
// number of device pixels.
double roundScaleFactor(double factor, Qt::HighDpiScaleFactorRoundingPolicy policy) {
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    if (!std::isfinite(factor)) return 1;
    double rounded = factor;
    switch (policy) {
        case Policy::Round: rounded = std::floor(factor + 0.5); break;
        case Policy::Ceil: rounded = std::ceil(factor); break;
        case Policy::Floor: rounded = std::floor(factor); break;
        case Policy::RoundPreferFloor:  // up only from .75
            rounded = factor - std::floor(factor) < 0.75 ? std::floor(factor) : std::ceil(factor);
            break;
        default: break;
    }
    return std::max(rounded, 1.0);
}

// The policy Qt will round by: the one QT_SCALE_FACTOR_ROUNDING_POLICY names,
// else the program's.
Qt::HighDpiScaleFactorRoundingPolicy roundingPolicy() {
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
    const QByteArray named = qgetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    static const std::pair<const char*, Policy> names[] = {{"Round", Policy::Round}, {"Ceil", Policy::Ceil},
        {"Floor", Policy::Floor}, {"RoundPreferFloor", Policy::RoundPreferFloor}, {"PassThrough", Policy::PassThrough}};
    for (const auto& [name, policy] : names)
        if (qstricmp(named.constData(), name) == 0) return policy;
    return QGuiApplication::highDpiScaleFactorRoundingPolicy();
}

// A factor written as Qt reads it, rounded; any other text as it stands,
// for Qt to pass over as it does.
QByteArray roundedFactorText(const QByteArray& text, Qt::HighDpiScaleFactorRoundingPolicy policy) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok) return text;
    const double rounded = roundScaleFactor(factor, policy);
    return rounded == factor ? text : QByteArray::number(rounded, 'g', 17);
}

// Qt rounds the factor it works out from a screen's density, but takes one
// forced with QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS ("1.5;2" or
// "name=1.5;...") as it stands; both are rounded here, before Qt reads them.
void roundForcedScaleFactors() {
    const Qt::HighDpiScaleFactorRoundingPolicy policy = roundingPolicy();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", roundedFactorText(qgetenv("QT_SCALE_FACTOR"), policy));
    if (!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) return;
    QList<QByteArray> entries = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        entry = entry.left(equals + 1) + roundedFactorText(entry.mid(equals + 1), policy);
    }
    qputenv("QT_SCREEN_SCALE_FACTORS", entries.join(';'));
}

// Qt's temporary folder is TMPDIR resolved; a TMPDIR that names nothing
// resolves to an empty path, and Qt would then make its fallback runtime
// folder at the root of the file system. Where TMPDIR names no folder, Qt
// goes without it and takes /tmp, as the C library does.
void forgetTemporaryFolderThatIsNone() {
    const char* folder = std::getenv("TMPDIR");
    struct stat found {};
    if (folder && *folder && (stat(folder, &found) != 0 || !S_ISDIR(found.st_mode))) unsetenv("TMPDIR");
}
}  // namespace
TApplication* Application = &gApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Initialize(const char* programName) {
    programName_ = programName ? programName : "";
    RefreshRegionalSettings();
    forgetTemporaryFolderThatIsNone();
    if (!DesktopFileName.empty()) QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopFileName));
    if (QApplication::instance()) return;  // a test harness made one already
    static int argc = 1;
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    name = programName_;
    argv[0] = name.data();
    // The drawings keep their pixel coordinates; on a dense screen the whole
    // window scales by a whole factor, so every drawn pixel stays crisp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    roundForcedScaleFactors();
    {
        const WindowSystemGuard guard([this](const std::string& reason) {
            if (OnNoWindowSystem) OnNoWindowSystem(reason);
            else std::fprintf(stderr, "%s: cannot open a window: %s\n", TitleFromExecutable(programName_).c_str(),
                              reason.c_str());
        });
        qt_ = std::make_unique<QApplication>(argc, argv);
    }
    RepeatHeldKeysWithPressesAlone();
    QApplication::setWindowIcon(mainIcon());
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::ShowMainForm() {
    if (!mainForm_) throw Exception("no main form was created");
    mainForm_->Show();
}

int TApplication::Loop() { return QApplication::exec(); }

void TApplication::Run() {
    ShowMainForm();
    Loop();
}

void TApplication::ProcessMessages() {
    // What was drawn goes to the screen in this pass, not the next.
    SendChangesToScreens();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string TApplication::Title() const {
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return TitleFromExecutable(path.isEmpty() ? programName_ : path.toStdString());
}

void TApplication::ShowException(const std::exception& error) {
    QWidget* parent = mainForm_ && mainForm_->Window()->isVisible() ? mainForm_->Window() : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()), QString::fromStdString(ErrorBoxText(error.what())),
                    QMessageBox::Ok, parent);
    box.exec();
}

void TApplication::HandleException(const std::exception& error) {
    if (OnException) OnException(error);
    else ShowException(error);
}

void TApplication::Shutdown() {
    forms_.clear();
    mainForm_ = nullptr;
    qt_.reset();
}

std::string TitleFromExecutable(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    const QString title = QString::fromStdString(name);
    if (title.isEmpty()) return name;
    // The first character whole, a surrogate pair included; the rest by Unicode case rules.
    const qsizetype first = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return (title.left(first) + title.mid(first).toLower()).toStdString();
}

}  // namespace vantrel::platform
