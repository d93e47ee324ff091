/*
 * Creates an empty widget, passes its caption and size to SetUpWindow and returns it with the
 * given traits.
 */
#include "ui/placeholder.h"

#include "ui/form.h"

namespace hygro::ui {

ChildWindow MakePlaceholder(const QString& name, const QString& caption, int width, int height,
                            ChildTraits traits) {
    auto* content = new QWidget;
    content->setObjectName(name);
    SetUpWindow(content, caption, width, height);
    return {content, traits};
}

}  // namespace hygro::ui
