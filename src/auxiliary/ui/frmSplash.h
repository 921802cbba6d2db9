#pragma once

#include <QWidget>

namespace vantrel {

struct AppContext;

// The window shown while the editor loads.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(AppContext& context, QWidget* parent = nullptr);
};

} // namespace vantrel
