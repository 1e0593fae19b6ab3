// The forms' window system on Qt 6 Widgets: the forms' windows, timers and the files built
// into the program as Qt resources (the application is platform/qt's).

#include "platform/vcl/Forms.h"
#include "platform/qt/ApplicationQt.h"
#include "platform/vcl/BridgeQt.h"
#include "platform/vcl/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <string>

namespace
{

// The form's window. Closing it through the window system closes the form.
class CFormWidget : public QWidget
{
public:
    explicit CFormWidget(TForm& form) : m_form(form) {}

protected:
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->accept();
        m_form.Close();
    }

private:
    TForm& m_form;
};

class CQtFormWindow : public CFormWindow
{
public:
    explicit CQtFormWindow(TForm& form) : m_form(form), m_widget((QtApplication(), form)) {}

    void Update() override
    {
        const TFormBorderStyle borderStyle = m_form.GetBorderStyle();
        Qt::WindowFlags flags = Qt::Window;
        if (borderStyle == bsNone)
            flags |= Qt::FramelessWindowHint;
        else if (borderStyle == bsDialog)
            flags |= Qt::Dialog;
        m_widget.setWindowFlags(flags);
        m_widget.setWindowTitle(ToQString(m_form.GetCaption()));
        m_widget.move(m_form.GetLeft(), m_form.GetTop());
        m_widget.resize(m_form.GetClientWidth(), m_form.GetClientHeight());
        if (borderStyle == bsSingle || borderStyle == bsDialog)
            m_widget.setFixedSize(m_form.GetClientWidth(), m_form.GetClientHeight());
        QPalette pal = m_widget.palette();
        pal.setColor(QPalette::Window, ToQColor(m_form.GetColor()));
        pal.setColor(QPalette::WindowText, ToQColor(m_form.GetFont().m_color));
        m_widget.setPalette(pal);
        m_widget.setAutoFillBackground(true);
        m_widget.setFont(ToQFont(m_form.GetFont()));
        if (!m_form.IconFiles().empty())
        {
            QIcon icon;
            for (const CString& strFile : m_form.IconFiles())
                icon.addFile(ToQString(strFile));
            m_widget.setWindowIcon(icon);
        }
    }
    void SetVisible(bool bVisible) override { m_widget.setVisible(bVisible); }
    bool IsVisible() const override { return m_widget.isVisible(); }
    void* Handle() const override { return const_cast<CFormWidget*>(&m_widget); }

private:
    TForm& m_form;
    CFormWidget m_widget;
};

class CQtTimerClock : public CTimerClock
{
public:
    explicit CQtTimerClock(std::function<void()> onTick)
    {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
    }
    void Start(int nInterval) override { m_timer.start(nInterval); }
    void Stop() override { m_timer.stop(); }
    bool Active() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

void InitializeWindowSystem()
{
    QtApplication();
}

void RunMessageLoop()
{
    QApplication::exec();
}

void QuitMessageLoop()
{
    QCoreApplication::exit(0);
}

void ProcessWaitingMessages()
{
    QCoreApplication::processEvents();
}

bool ReadStoredFile(const CString& strPath, std::string& bytes)
{
    QFile file(ToQString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

std::unique_ptr<CFormWindow> CreateFormWindow(TForm& form)
{
    return std::make_unique<CQtFormWindow>(form);
}

std::unique_ptr<CTimerClock> CreateTimerClock(std::function<void()> onTick)
{
    return std::make_unique<CQtTimerClock>(std::move(onTick));
}
