/*
 * Turns a stored layout text into a live form. ParseLayout reads the text, and its first component
 * must be the form's own class. Then the form and each control get their names, fields, properties
 * and events in stored order. Every failure from a setter, a field binding or a reference comes
 * back through LayoutError with the line it came from, so the form's Loaded runs only when
 * everything before it succeeded.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/components/Exception.h"
#include "Form.h"
#include "LayoutReader.h"

namespace vantrel::platform {

// Applies the stored layout: the form's properties, then each control in
// stored order with its properties, its field and, last, its events; the
// references between components once all of them exist.
class LayoutLoader {
public:
    explicit LayoutLoader(TForm& form) : form_(form) {}

    void Load(const std::string& text) {
        const std::vector<LayoutComponent> components = ParseLayout(text);
        if (components.empty() || components.front().className != form_.ClassName())
            LayoutError(components.empty() ? 1 : components.front().line,
                        "the layout must start with the form " + form_.ClassName());
        form_.Name = components.front().name;
        Apply(form_, components.front());
        // Set only after the form's own properties, so a Font given in the layout is the one the
        // canvas draws with.
        form_.canvas_->Font = form_.Font;
        for (std::size_t i = 1; i < components.size(); ++i) form_.controls_.push_back(Create(components[i]));
        // Resolved only here, once every control exists, so a property may name a control stored
        // after the one that holds it.
        for (const Reference& r : references_) {
            TControl* target = form_.FindControl(r.name);
            // A missing target is reported at the line of the property that named it.
            if (!target) LayoutError(r.line, "no component named '" + r.name + "'");
            Guard(r.line, [&] { r.component->SetReference(r.property, *target); });
        }
        form_.Loaded();
    }

private:
    struct Reference {
        TComponent* component;
        std::string property, name;
        int line;
    };

    std::unique_ptr<TControl> Create(const LayoutComponent& c) {
        std::unique_ptr<TControl> control;
        if (c.className == "TLabel") control = std::make_unique<TLabel>(&form_);
        else if (c.className == "TButton") control = std::make_unique<TButton>(&form_);
        else if (c.className == "TTrackBar") control = std::make_unique<TTrackBar>(&form_);
        else if (c.className == "TEdit") control = std::make_unique<TEdit>(&form_);
        else LayoutError(c.line, "unknown class '" + c.className + "'");
        // LayoutError throws, so control is never null here; the inherited font and colour come
        // before Apply so that the stored properties override them.
        control->Name = c.name;
        control->Inherit(form_.Font, form_.Color);
        // An unnamed control gets no field on the form.
        if (!c.name.empty()) Guard(c.line, [&] { form_.BindField(c.name, *control); });
        Apply(*control, c);
        return control;
    }

    void Apply(TComponent& component, const LayoutComponent& c) {
        std::vector<const LayoutProperty*> events;
        for (const LayoutProperty& p : c.properties) {
            // Events are held back until every other property of the component is set, whatever
            // their order in the text.
            if (p.name.starts_with("On")) events.push_back(&p);
            else if (!component.IsReference(p.name)) Guard(p.line, [&] { component.SetProperty(p.name, p.value); });
            else if (p.value.kind == LayoutValue::Kind::Name)
                references_.push_back({&component, p.name, p.value.text, p.line});
            else LayoutError(p.line, "property '" + p.name + "' takes a component's name");
        }
        for (const LayoutProperty* p : events) {
            if (p->value.kind != LayoutValue::Kind::Name)
                LayoutError(p->line, "event '" + p->name + "' takes a handler's name");
            TNotifyEvent handler = form_.FindMethod(p->value.text);
            if (!handler) LayoutError(p->line, "unknown handler '" + p->value.text + "'");
            Guard(p->line, [&] { component.SetEvent(p->name, std::move(handler)); });
        }
    }

    // Re-raises an Exception from a setter as a layout error carrying the line; any other
    // exception passes through unchanged.
    template <class Step>
    static void Guard(int line, Step step) {
        try {
            step();
        } catch (const Exception& e) {
            LayoutError(line, e.Message());
        }
    }

    TForm& form_;
    std::vector<Reference> references_;
};

void TForm::LoadLayout(const std::string& text) { LayoutLoader(*this).Load(text); }

}  // namespace vantrel::platform
