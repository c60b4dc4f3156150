#pragma once
// The lookups the program keeps for its whole run, each created on first use.
class clsRadioRevenueCode;
class clsLoadExam;

clsRadioRevenueCode& RevenueCodeLookup();
clsLoadExam& ExamLookup();
