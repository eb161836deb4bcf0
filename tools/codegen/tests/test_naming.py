import unittest

from codegen import naming


class DisplayTextTest(unittest.TestCase):
    def test_rule(self):
        cases = {
            "NONE": "None",
            "TRAIN_PLAYERS": "TrainPlayers",
            "DAYS_SINCE_TEAM_TRAINING": "DaysSinceTeamTraining",
            "FORMATION_41212": "Formation41212",
            "SHAPE_1": "Shape1",
            "HIGHEST_SPEND_TIER_DURING_DAYS": "HighestSpendTierDuringDays",
            "USA": "Usa",  # the exception lives in the schema, not in the rule
            "VIPSEATS": "Vipseats",
            "MATCHES_LEFT_INCRESED": "MatchesLeftIncresed",
            "A": "A",
        }
        for name, text in cases.items():
            with self.subTest(name=name):
                self.assertEqual(naming.display_text(name), text)


class NamesTest(unittest.TestCase):
    def test_member_names(self):
        for name in ("NONE", "SHAPE_1", "FORMATION_4231", "VIPSEATS", "A1_B2"):
            self.assertTrue(naming.UPPER_SNAKE.match(name), name)
        for name in ("none", "_NONE", "NONE_", "A__B", "1A", "A-B", "Ä", ""):
            self.assertFalse(naming.UPPER_SNAKE.match(name), name)

    def test_namespaces(self):
        self.assertEqual(naming.cpp_namespace("Enum.Services.Player"), "Enum::Services::Player")
        self.assertEqual(naming.cpp_qualified("Enum.Shared", "LogLevel"), "::Enum::Shared::LogLevel")


if __name__ == "__main__":
    unittest.main()
