// The Qt side of the prompts: Qt's message boxes and file chooser, and the desktop's viewer.
#include "platform/mfc/Backend.h"
#include "platform/mfc/Prompt.h"
#include "platform/qt/TextQt.h"
#include "platform/mfc/BackendQt.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace
{
// "*.DAT" matches whatever the case of the name, as on the platform the program came from.
QString CaseBlindPattern(const QString& pattern)
{
    QString result;
    for (const QChar ch : pattern)
    {
        if (ch.isLetter() && ch.toLower() != ch.toUpper())
            result += QLatin1Char('[') + ch.toLower() + ch.toUpper() + QLatin1Char(']');
        else
            result += ch;
    }
    return result;
}

// "description|pattern;pattern|...||" becomes Qt's "description (pattern pattern)" list.
QStringList NameFilters(const CString& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << CaseBlindPattern(pattern.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

// The chooser's sizes and dates in the program's Spanish: Qt writes them in the language of the
// system, which may be English ("Dec", "KiB").
class CSpanishFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum
    {
        columnSize = 1,
        columnDate = 3
    };

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* pFiles = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!pFiles || role != Qt::DisplayRole ||
            (index.column() != columnSize && index.column() != columnDate))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        static const QLocale locale(QLocale::Spanish, QLocale::Mexico);
        if (index.column() == columnDate)
            return locale.toString(pFiles->lastModified(source),
                                   QStringLiteral("dd/MM/yyyy HH:mm"));
        if (pFiles->isDir(source))
            return QString();
        return FileSize(locale, pFiles->size(source));
    }

private:
    static QString FileSize(const QLocale& locale, qint64 nBytes)
    {
        if (nBytes < 1024)
            return QStringLiteral("%1 bytes").arg(nBytes);
        const char* const units[] = {"KB", "MB", "GB", "TB"};
        double dSize = static_cast<double>(nBytes) / 1024;
        int nUnit = 0;
        while (dSize >= 1024 && nUnit < 3)
        {
            dSize /= 1024;
            ++nUnit;
        }
        return locale.toString(dSize, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[nUnit]);
    }
};

// The detail view's columns as wide as their headings and contents, in a chooser wide enough for
// the four of them; a name too long for it scrolls the view sideways instead of being cut.
void FitColumns(QFileDialog& dialog)
{
    auto* pTree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!pTree)
        return;
    pTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const int nWidth = dialog.fontMetrics().averageCharWidth() * 110;
    if (dialog.width() < nWidth)
        dialog.resize(nWidth, dialog.height());
}

class CWindowSystemPrompts : public CPromptHook
{
public:
    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (request.nType & MB_ICONMASK)
        {
        case MB_ICONERROR:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONWARNING:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        }
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if ((request.nType & MB_TYPEMASK) == MB_OKCANCEL)
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
        else if ((request.nType & MB_TYPEMASK) == MB_YESNO)
            buttons = QMessageBox::Yes | QMessageBox::No;
        QMessageBox box(icon, ToQString(request.caption), ToQString(request.text), buttons,
                        AfxWidgetOf(request.hOwner));
        switch (box.exec())
        {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
        }
    }

    int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) override
    {
        DWORD nFilterIndex = 1;
        return FileDialogOfTypes(request, rPathName, nFilterIndex);
    }

    int FileDialogOfTypes(const AfxFileDialogRequest& request, CString& rPathName,
                          DWORD& rnFilterIndex) override
    {
        QFileDialog dialog(AfxWidgetOf(request.hOwner));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new CSpanishFileColumns(&dialog)); // the dialog's own
        FitColumns(dialog);
        dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.bOpen && !(request.dwFlags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = NameFilters(request.filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        // The list shows the descriptions alone; the case-blind patterns are ours, not the user's.
        // (Setting this fills the list again, so the type shown first is chosen after it.)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const auto nFirst = static_cast<qsizetype>(rnFilterIndex) - 1;
        if (nFirst > 0 && nFirst < filters.size())
            dialog.selectNameFilter(filters[nFirst]);
        if (!request.defExt.IsEmpty())
            dialog.setDefaultSuffix(ToQString(request.defExt));
        if (!request.fileName.IsEmpty())
            dialog.selectFile(ToQString(request.fileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        rPathName = FromQString(dialog.selectedFiles().first());
        // The chooser names the type as its list shows it: with the details hidden, the
        // description alone, without the patterns NameFilters added after it.
        const QString chosen = dialog.selectedNameFilter();
        for (qsizetype i = 0; i < filters.size(); ++i)
        {
            if (chosen == filters[i] ||
                chosen == filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))))
                rnFilterIndex = static_cast<DWORD>(i + 1);
        }
        return IDOK;
    }

    BOOL ShowDocument(const CString& strPath) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(strPath)));
    }
};
} // namespace

CPromptHook* AfxGetWindowSystemPrompts()
{
    static CWindowSystemPrompts prompts;
    return &prompts;
}
