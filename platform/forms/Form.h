// A window built from a stored layout: its own properties, its controls in
// creation order, handlers connected by name, and one persistent drawing
// surface that the screen shows on every expose (FormWindow.h). The layout
// is read by LayoutReader.h and applied by the layout loader.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/components/Component.h"
#include "platform/controls/Controls.h"
#include "FormCommands.h"
#include "shared/Point.h"

class QImage;
class QWidget;

namespace vantrel::platform {

class FormWindow;

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Stored properties. Width and Height are the outer size, frame included.
    int Left = 0, Top = 0, Width = 800, Height = 600;
    std::string Caption;
    TColor Color = clSilver;
    TFont Font;
    int PixelsPerInch = 96;
    int TextHeight = 13;
    // What assistive technology calls the window (its caption when empty) and
    // how it describes what is drawn there.
    std::string AccessibleName, AccessibleDescription;
    TNotifyEvent OnShow;
    // The tooltip's text for a point of the client area that no control
    // covers, asked when the pointer rests there; empty for none.
    std::function<std::string(Point)> OnToolTip;

    TCanvas* Canvas = nullptr;

    // The window's context menu and keyboard shortcuts.
    FormCommands& Commands() { return *commands_; }
    // Closes the window as its close box does; the main window's closing ends the program.
    void Close();

    // Wipes every drawing at once: the client area in the form's colour, the
    // labels painted again, the screen updated before this returns.
    void Repaint();
    // Creates the controls' windows, runs OnShow, then shows the window.
    void Show();
    // The class name that the stored layout names for this form.
    virtual std::string ClassName() const = 0;

    // Reads the stored layout of ClassName(); throws Exception naming the line at fault.
    void LoadStoredLayout();
    void LoadLayout(const std::string& text);

    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    TControl* FindControl(const std::string& name) const;
    QWidget* Window() const;
    QImage& SurfaceImage() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // What a picture of the form shows (saved, copied, the replay's): the
    // client area the form was made for, its stored outer size less the usual
    // frame, from the top-left corner, as far as the window reaches. A window
    // manager's thinner frame, or a window made larger, adds nothing to it.
    int PictureWidth() const;
    int PictureHeight() const;

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void SetEvent(const std::string& event, TNotifyEvent handler) override;

    // Where stored layouts come from, for the whole process: CompiledInLayout
    // until tests substitute their own text, and again once reset (as the
    // application's shutdown does).
    using LayoutSource = std::function<std::string(const std::string& className)>;
    static void SetLayoutSource(LayoutSource source);
    static void ResetLayoutSource();

protected:
    // The published fields and methods, found by the names the layout uses.
    virtual void BindField(const std::string& name, TComponent& component) = 0;
    virtual TNotifyEvent FindMethod(const std::string& name) = 0;
    // Runs once the stored layout has been applied in full.
    virtual void Loaded() {}

private:
    friend class LayoutLoader;
    class WindowContent;
    // The window's colour and the labels over all of `image`.
    void PaintBackground(QImage& image);
    void ApplyTabOrder();

    std::unique_ptr<WindowContent> content_;
    std::unique_ptr<FormWindow> window_;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<FormCommands> commands_;
    std::vector<std::unique_ptr<TControl>> controls_;
};

// The stored layout of a form class as compiled into the program, the default
// layout source; throws Exception "Resource <class> not found".
std::string CompiledInLayout(const std::string& className);

}  // namespace vantrel::platform
