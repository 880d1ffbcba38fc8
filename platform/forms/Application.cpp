#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

#include "platform/system/Environment.h"
#include "platform/components/Exception.h"
#include "platform/system/KeyRepeat.h"
#include "platform/system/RegionalSettings.h"
#include "platform/canvas/ScreenUpdates.h"
#include "platform/system/WindowSystem.h"
#include "platform/system/Descriptors.h"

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

}  // namespace
TApplication* Application = &gApplication;

TApplication::TApplication() : TComponent(nullptr) {}

// Only what it owns: at the process's end the settings may be gone already.
TApplication::~TApplication() { DestroyFormsAndToolkit(); }

void TApplication::Initialize(const char* programName) {
    programName_ = programName ? programName : "";
    RefreshRegionalSettings();
    ForgetTemporaryFolderThatIsNone();
    if (!DesktopFileName.empty()) QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopFileName));
    if (QApplication::instance()) return;  // a test harness made one already
    // Qt keeps argc and argv for the application's lifetime.
    static std::vector<std::string> arguments;
    static std::vector<char*> argv;
    static int argc = 0;
    arguments.assign(1, programName_);
    arguments.insert(arguments.end(), ToolkitArguments.begin(), ToolkitArguments.end());
    argv.clear();
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    // The drawings keep their pixel coordinates; on a dense screen the whole
    // window scales by a whole factor, so every drawn pixel stays crisp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    RoundForcedScaleFactors();
    {
        const WindowSystemGuard guard(
            [this](const std::string& reason) {
                if (OnNoWindowSystem) OnNoWindowSystem(reason);
                else
                    std::fprintf(stderr, "%s: cannot open a window: %s\n", TitleFromExecutable(programName_).c_str(),
                                 reason.c_str());
            },
            [this](const std::string& reason) { EndForMissing("cannot start the toolkit: " + reason); });
        qt_ = std::make_unique<QApplication>(argc, argv.data());
    }
    // Writing a picture looks through the image formats' plugins. Looked
    // through now, they are not opened again once the output files may have
    // taken the last descriptors; without the descriptors for it now, the
    // toolkit cannot start, as without those for its platform.
    if (const std::string shortage = DescriptorShortage(PluginDescriptors); !shortage.empty())
        EndForMissing("cannot start the toolkit: " + shortage);
    QImageWriter::supportedImageFormats();
    RepeatHeldKeysWithPressesAlone();
    QApplication::setWindowIcon(mainIcon());
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::HoldFaces(const TForm& form) {
    if (const std::string line = faces_.Hold(form.Font); !line.empty()) EndForMissing(line);
    for (const auto& control : form.Controls())
        if (const std::string line = faces_.Hold(control->Font); !line.empty()) EndForMissing(line);
}

void TApplication::EndForMissing(const std::string& line) {
    if (OnMissingResource) OnMissingResource(line);
    else std::fprintf(stderr, "%s: %s\n", TitleFromExecutable(programName_).c_str(), line.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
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
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                    QString::fromStdString(ErrorBoxText(error.what())), QMessageBox::Ok, parent);
    box.exec();
}

bool TApplication::HandleException(const std::exception& error) {
    if (OnException) OnException(error);
    else ShowException(error);
    return true;
}

void TApplication::DestroyFormsAndToolkit() {
    forms_.clear();
    mainForm_ = nullptr;
    faces_.Clear();
    qt_.reset();
}

void TApplication::Shutdown() {
    DestroyFormsAndToolkit();
    TForm::ResetLayoutSource();
    ResetRegionalSettings();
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
