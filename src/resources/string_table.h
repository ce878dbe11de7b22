// The module's string table: ids of the texts the module loads.
#pragma once

constexpr unsigned IDS_PWPROTECTED_KEY = 1000;
constexpr unsigned IDS_INI_FILE_NAME = 1001;
constexpr unsigned IDS_PASSWORD_SECTION = 1002;
constexpr unsigned IDS_PASSWORD_KEY = 1003;
constexpr unsigned IDS_PASSWORD_MISMATCH = 1004;
constexpr unsigned IDS_CHANGE_PASSWORD_CAPTION = 1005;
constexpr unsigned IDS_OLD_PASSWORD_WRONG = 1006;
constexpr unsigned IDS_SETTINGS_SECTION = 1007;
constexpr unsigned IDS_HELP_NO_MEMORY = 1008;
constexpr unsigned IDS_HELP_FILE_NAME = 1009;
