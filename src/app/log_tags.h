/*
 * Defines the level and category texts that mark log entries, as constants shared by all sources
 * that include them. They are views of string literals, so they stay valid for the whole run and
 * need no copy.
 */
#pragma once

#include <string_view>

// Padded on the left, so that the log reads in columns.
namespace velantor {

// Five characters wide: WARN and INFO get one space to match ERROR.
inline constexpr std::string_view log_level_error = "ERROR";
inline constexpr std::string_view log_level_warn = " WARN";
inline constexpr std::string_view log_level_info = " INFO";

inline constexpr std::string_view log_category_prmgr = " PRMGR";
// Two letters need four spaces to reach the six characters of CMDMGR; a new short tag has to be
// padded in the same way.
inline constexpr std::string_view log_category_ui = "    UI";
inline constexpr std::string_view log_category_cmdmgr = "CMDMGR";
inline constexpr std::string_view log_category_devmgr = "DEVMGR";
inline constexpr std::string_view log_category_docmgr = "DOCMGR";
inline constexpr std::string_view log_category_flmctx = "FLMCTX";
inline constexpr std::string_view log_category_renmgr = "RENMGR";
inline constexpr std::string_view log_category_undmgr = "UNDMGR";
inline constexpr std::string_view log_category_improc = "IMPROC";
inline constexpr std::string_view log_category_vlproc = "VLPROC";
inline constexpr std::string_view log_category_thumbb = "THUMBB";
inline constexpr std::string_view log_category_mainwn = "MAINWN";
inline constexpr std::string_view log_category_app = "   APP";
inline constexpr std::string_view log_category_prefs = " PREFS";
inline constexpr std::string_view log_category_integr = "INTEGR";
inline constexpr std::string_view log_category_settin = "SETTIN";
inline constexpr std::string_view log_category_cmds = "  CMDS";
inline constexpr std::string_view log_category_mngreg = "MNGREG";
// Marks, among others, the errors about tool profile indexes that could not be read.
inline constexpr std::string_view log_category_tools = " TOOLS";
inline constexpr std::string_view log_category_errormgr = "ERRORMGR";

}  // namespace velantor
