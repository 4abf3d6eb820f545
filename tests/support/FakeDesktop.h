#pragma once

#include <QString>
#include <filesystem>
#include <vector>

#include "model/DesktopServices.h"

// Stands in for the open panel and the file manager, and remembers what was asked of them.
class FakeDesktop : public DesktopServices {
public:
    std::vector<std::filesystem::path> chosen;  // what the panel returns; empty: cancelled
    int panelsShown = 0;
    QString prompt;
    QString message;
    std::vector<std::vector<std::filesystem::path>> revealed;

    std::vector<std::filesystem::path> openPanel(const QString& panelPrompt, const QString& panelMessage) override {
        ++panelsShown;
        prompt = panelPrompt;
        message = panelMessage;
        return chosen;
    }
    void revealInFileManager(const std::vector<std::filesystem::path>& urls) override { revealed.push_back(urls); }
};
