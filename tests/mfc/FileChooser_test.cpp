// The window system's file chooser as a user meets it: every text in Mexican Spanish, sizes
// and dates included, and columns wide enough for their headings.

#include "platform/mfc/Afx.h"
#include "platform/qt/TextQt.h"
#include "platform/mfc/SpanishTextsQt.h"
#include "tests/mfc/QtTestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Every text of the chooser a user can read: labels, buttons and their tips, menu items, the
// column headings and the rows of the detail view.
QStringList TextsOf(QFileDialog& dialog, QTreeView& tree)
{
    QStringList texts;
    for (const QLabel* p : dialog.findChildren<QLabel*>())
        texts << p->text();
    for (const QAbstractButton* p : dialog.findChildren<QAbstractButton*>())
        texts << p->text() << p->toolTip();
    for (const QAction* p : dialog.findChildren<QAction*>())
        texts << p->text();
    const QAbstractItemModel* pModel = tree.model();
    for (int nColumn = 0; nColumn < pModel->columnCount(tree.rootIndex()); ++nColumn)
    {
        texts << pModel->headerData(nColumn, Qt::Horizontal).toString();
        for (int nRow = 0; nRow < pModel->rowCount(tree.rootIndex()); ++nRow)
            texts << pModel->index(nRow, nColumn, tree.rootIndex()).data().toString();
    }
    texts.removeAll(QString());
    return texts;
}

TEST(FileChooser, SpeaksMexicanSpanish)
{
    AfxLoadWindowSystemTexts();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rumbex-chooser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Obra Norte");
    std::ofstream(folder / "grande.dat") << std::string(5000, 'x');

    QStringList texts;
    bool bTooNarrow = false;
    QTimer::singleShot(
        0,
        [&]
        {
            // A failure closes whatever is open, so the modal loop ends instead of hanging.
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (pDialog == nullptr)
            {
                ADD_FAILURE() << "no file chooser open";
                if (QWidget* pModal = QApplication::activeModalWidget())
                    pModal->close();
                return;
            }
            pDialog->setViewMode(QFileDialog::Detail);
            pDialog->setDirectory(QString::fromStdString(folder.string()));
            auto* pTree = pDialog->findChild<QTreeView*>();
            if (pTree == nullptr)
            {
                ADD_FAILURE() << "the chooser shows no list";
                pDialog->reject();
                return;
            }
            // The folder is read in the background.
            EXPECT_TRUE(QTest::qWaitFor(
                [pTree] { return pTree->model()->rowCount(pTree->rootIndex()) == 2; }));
            QApplication::processEvents();
            texts = TextsOf(*pDialog, *pTree);
            const QHeaderView* pHeader = pTree->header();
            for (int i = 0; i < pHeader->count(); ++i)
            {
                const QString heading = pTree->model()->headerData(i, Qt::Horizontal).toString();
                bTooNarrow |=
                    pHeader->sectionSize(i) < pHeader->fontMetrics().horizontalAdvance(heading);
            }
            pDialog->reject();
        });
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Archivo de Datos|*.DAT||");
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    std::filesystem::remove_all(folder);

    const QString all = texts.join(QStringLiteral(" | "));
    for (const char* pszWord : {"&Nombre del archivo:", "Archivos de tipo:", "Buscar en:",
                                "Carpeta", "Tamaño", "Fecha de modificación", "4.9 KB"})
        EXPECT_TRUE(texts.contains(ToQString(pszWord))) << pszWord << " in " << all.toStdString();
    // Spain's words, and English ones that Qt leaves untranslated.
    const QRegularExpression foreign(
        QStringLiteral("fichero|directorio|\\b(Folder|File|Files|Directory|Look|Date|Size|Name|"
                       "Type|KiB|Jan|Feb|Mar|"
                       "Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& text : texts)
        EXPECT_FALSE(foreign.match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(bTooNarrow) << all.toStdString();
}
// The Save chooser asks before it takes the name of a file that is there already, in Mexican
// Spanish: Qt asks for its question's two lines as one text, which a translation of each line
// alone never matches.
TEST(FileChooser, AsksBeforeReplacingInMexicanSpanish)
{
    // The chooser keeps its folders in the user's settings: these go to a folder of the test's.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rumbex-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "config");
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    std::ofstream(folder / "obra.dat") << "Proyecto: a\n";
    AfxLoadWindowSystemTexts();

    QString question;
    QTimer::singleShot(
        0,
        [&]
        {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* pName =
                pDialog ? pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (pName == nullptr)
            {
                ADD_FAILURE() << "no file chooser with a name field open";
                if (QWidget* pModal = QApplication::activeModalWidget())
                    pModal->close();
                return;
            }
            pDialog->setDirectory(QString::fromStdString(folder.string()));
            pName->setText(QStringLiteral("obra.dat"));
            // The question runs a modal loop of its own inside accept().
            QTimer::singleShot(
                0,
                [&]
                {
                    if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    {
                        question = pBox->text();
                        pBox->button(QMessageBox::No)->click();
                    }
                });
            // As "Guardar" does.
            QMetaObject::invokeMethod(pDialog, "accept", Qt::DirectConnection);
            pDialog->reject();
        });
    CFileDialog chooser(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Archivo de Datos|*.DAT||");
    EXPECT_EQ(chooser.DoModal(), IDCANCEL); // "No" leaves the chooser open; then it is closed
    std::filesystem::remove_all(folder);

    EXPECT_EQ(question, ToQString("El archivo obra.dat ya existe.\n¿Desea reemplazarlo?"));
}
} // namespace

namespace
{
// A chooser of several types shows the one asked for first and says which one the user took,
// counting from 1 as the platform's does; the list shows the descriptions as written.
TEST(FileChooser, TellsTheTypeChosen)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rumbex-tipos-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    QStringList shown;
    QString shownFirst;
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* pDialog =
                               qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                           if (pDialog == nullptr)
                           {
                               ADD_FAILURE() << "no file chooser open";
                               if (QWidget* pModal = QApplication::activeModalWidget())
                                   pModal->close();
                               return;
                           }
                           shown = pDialog->nameFilters();
                           shownFirst = pDialog->selectedNameFilter();
                           pDialog->setDirectory(QString::fromStdString(folder.string()));
                           pDialog->selectNameFilter(shown.value(2));
                           pDialog->selectFile(QStringLiteral("obra"));
                           static_cast<QDialog*>(pDialog)->accept(); // as its Save button does
                       });
    CFileDialog chooser(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Estaciones (*.dat)|*.dat|CSV (*.csv)|*.csv|KML (*.kml)|*.kml||");
    chooser.m_ofn.nFilterIndex = 2;
    EXPECT_EQ(chooser.DoModal(), IDOK);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shownFirst.startsWith(QStringLiteral("CSV (*.csv)"))) << shownFirst.toStdString();
    EXPECT_EQ(chooser.m_ofn.nFilterIndex, 3u);
    EXPECT_EQ(chooser.GetFileName(), "obra");
}
} // namespace
