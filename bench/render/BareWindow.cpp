// The window to compare Vantrel's start-up with: a plain Qt window of the same
// place and size carrying the same controls (two buttons, two sliders, four
// edit boxes and the captions, as labels), in the same fonts, and nothing
// else: no stored layout, no drawing surface, no model.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace {

QFont font(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

void label(QWidget& window, const char* caption, QRect at, bool bold) {
    auto* l = new QLabel(QString::fromLatin1(caption), &window);
    l->setFont(font(bold ? 13 : 11, bold));
    l->setGeometry(at);
}

void button(QWidget& window, const char* caption, QRect at) {
    auto* b = new QPushButton(QString::fromLatin1(caption), &window);
    b->setFont(font(13, true));
    b->setGeometry(at);
}

void slider(QWidget& window, int min, int max, int ticks, QRect at) {
    auto* s = new QSlider(Qt::Horizontal, &window);
    s->setRange(min, max);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(ticks);
    s->setPageStep(2);
    s->setGeometry(at);
}

void edit(QWidget& window, QRect at) {
    auto* e = new QLineEdit(&window);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    e->setPalette(p);
    e->setGeometry(at);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setGeometry(290, 146, 784, 625);
    window.setFont(font(11, false));
    label(window, "Wave Height at Sea", {24, 464, 139, 16}, true);
    label(window, "Maximum Wave Height On Shore", {24, 544, 226, 16}, true);
    label(window, "Degrees", {24, 420, 40, 13}, false);
    label(window, "Radians", {112, 420, 39, 13}, false);
    label(window, "Wind Direction", {24, 360, 102, 16}, true);
    button(window, "Beach and Angles", {608, 16, 161, 33});
    slider(window, 1, 30, 5, {16, 488, 193, 33});
    edit(window, {216, 488, 25, 21});
    edit(window, {24, 568, 105, 21});
    slider(window, 0, 360, 30, {16, 384, 225, 25});
    edit(window, {160, 416, 89, 21});
    edit(window, {72, 416, 33, 21});
    button(window, "Clear", {696, 56, 75, 25});
    window.show();
    return QApplication::exec();
}
