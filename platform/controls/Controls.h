// controls/: the controls of a form. Labels painted on the form's own
// surface, and buttons, sliders and edit boxes that are child windows over
// it, each made under the parent window it is handed. A control knows its
// owner only as a component: what it needs of the form (its window, its
// labels' captions) is handed to it, so the room stands below forms/, on
// components/, canvas/ (the tracer), glyphs/, pixels/ and system/.
#pragma once

#include <optional>
#include <string>

#include "platform/system/Colors.h"
#include "platform/components/Component.h"
#include "platform/system/Font.h"

class QImage;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace vantrel::platform {

class TextPainter;
class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);

    int Left = 0, Top = 0, Width = 0, Height = 0;
    TFont Font;
    bool ParentFont = true;
    TColor Color = clSilver;
    bool ParentColor = true;
    int TabOrder = -1;  // -1: not a tab stop
    // What assistive technology (a screen reader) calls the control; where it
    // is empty, a label's caption may name it (TWinControl::DescribedBy).
    std::string AccessibleName;

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    // Takes the parent's font and colour where the control keeps none of its own.
    virtual void Inherit(const TFont& font, TColor color);
    // Creates the control's window under `parent`, or updates it, from its properties.
    virtual void Realise(QWidget& /*parent*/) {}
    virtual QWidget* Widget() const { return nullptr; }
};

// A caption painted onto the form's surface, under every drawing made later.
class TLabel : public TControl {
public:
    using TControl::TControl;
    std::string Caption;
    // The control this caption describes: assistive technology knows that
    // control by the caption, as a sighted user does by reading beside it, so
    // setting it hands the control the caption (TWinControl::DescribedBy).
    TWinControl* FocusControl = nullptr;
    void SetProperty(const std::string& property, const LayoutValue& value) override;
    bool IsReference(const std::string& property) const override { return property == "FocusControl"; }
    void SetReference(const std::string& property, TComponent& target) override;
    // Its box in its colour, then its caption, which may run past the box.
    void Paint(QImage& surface, TextPainter& texts) const;
};

// Base of the controls that are child windows: drawings never cover them.
// The form's window owns every such window, as a Qt parent owns its children,
// and the form destroys it before its controls; a control keeps a typed
// pointer to its own window and never deletes it.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    // Creates the window once, then applies the properties to it.
    void Realise(QWidget& parent) final;
    // The caption of a label that describes this control (TLabel::
    // FocusControl), handed over as the layout is read: where AccessibleName
    // is empty, assistive technology calls the control by the first one.
    void DescribedBy(const std::string& caption);

protected:
    // Makes the window as a child of parent, which owns it.
    virtual void MakeWindow(QWidget& parent) = 0;
    // What this kind of control applies beyond position, font and focus.
    virtual void ApplyOwn() {}

private:
    std::string SpokenName() const;
    std::optional<std::string> labelCaption_;
};

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::string Caption;
    TNotifyEvent OnClick;
    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void SetEvent(const std::string& event, TNotifyEvent handler) override;
    // Presses the button as a user would: the click handler runs guarded.
    void Click();
    QWidget* Widget() const override;

protected:
    void MakeWindow(QWidget& parent) override;
    void ApplyOwn() override;

private:
    QPushButton* button_ = nullptr;
};

class TEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
    void SetProperty(const std::string& property, const LayoutValue& value) override;
    // The program only writes the text; the user may edit it.
    void SetText(const std::string& text);
    std::string Text() const;
    QWidget* Widget() const override;

protected:
    void MakeWindow(QWidget& parent) override;
    void ApplyOwn() override;

private:
    std::string text_;
    QLineEdit* edit_ = nullptr;
};

class TTrackBar : public TWinControl {
public:
    using TWinControl::TWinControl;

    TNotifyEvent OnChange;
    int Frequency = 1;
    int LineSize = 1;
    int PageSize = 2;

    int Position() const { return position_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    // Set in code: report a change only when the clamped position moves, and
    // only to a handler already attached.
    void SetPosition(int position);
    void SetMin(int min);
    void SetMax(int max);

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void SetEvent(const std::string& event, TNotifyEvent handler) override;

    // A scripted drag of the thumb to `position` and its release: one
    // notification for the move and one for the release.
    void DragTo(int position);

    // One scroll notification of the control: re-read the position, report.
    void Notify();
    QWidget* Widget() const override;
    QSlider* Slider() const { return slider_; }

protected:
    void MakeWindow(QWidget& parent) override;
    void ApplyOwn() override;

private:
    void Move(int min, int max, int position);
    int min_ = 0, max_ = 10, position_ = 0;
    QSlider* slider_ = nullptr;
};

}  // namespace vantrel::platform
