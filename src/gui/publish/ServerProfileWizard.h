#pragma once

#include "ServerProfile.h"

#include <QDialog>

class GalleryUploader;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class ServerConnector;
class ServerProfileStore;

// "Server Profile Wizard": collects a new profile in five steps. Opened modally and discarded;
// after "Finish", isFinished() is true and profile() holds the new profile.
class ServerProfileWizard : public QDialog
{
    Q_OBJECT
public:
    explicit ServerProfileWizard(const ServerProfileStore &profiles, QWidget *parent = nullptr);

    bool isFinished() const { return m_finished; }
    ServerProfile profile() const;
    int step() const; // 1 to 5

    void showNextStep();
    void showPreviousStep();
    void finish();
    // "Test Connection": connects with the values entered so far, logs in, opens the folder and
    // tells how it went. The wizard stays usable meanwhile; closing it ends the test.
    void testConnection();
    bool isTesting() const;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFields();
    QWidget *createHeader();
    QHBoxLayout *createButtons();
    void connectControls();
    QLineEdit *m_nickname = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_anonymous = nullptr;
    QCheckBox *m_savePassword = nullptr;
    QLabel *m_passwordNote = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_remotePath = nullptr;
    QComboBox *m_protocol = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_webAddress = nullptr;
    QSpinBox *m_transfers = nullptr;
    QPushButton *m_testButton = nullptr;
    QLabel *m_testStatus = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_finishButton = nullptr;
    QPushButton *m_noProxyButton = nullptr;
    QPushButton *m_proxyButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_question = nullptr;

    void showStep(int step);
    void updateNext();
    QWidget *createHostPage();
    void connectConnectionFields();
    void showTestResult(bool connected, const QString &host);

    const ServerProfileStore &m_profiles;
    QStackedWidget *m_pages = nullptr;
    bool m_finished = false;
    // The port follows the protocol until the user gives one of another number.
    bool m_portFollows = true;
    GalleryUploader *m_tester = nullptr;
    ServerConnector *m_connector = nullptr;
    // Certificates and host keys the user chose to trust always while testing.
    QStringList m_trusted;
};
