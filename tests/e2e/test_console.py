"""The text console seen end to end through a probe program."""
import unittest

from harness import SCRIPT_ENDED, run


def probe(what, keys="k"):
    return run("magiro_probe", what, keys=keys)


class Output(unittest.TestCase):
    def test_window_wraps_scrolls_and_uses_its_attribute(self):
        r = probe("wrap")
        # window(10,5,20,8): 11 columns, 4 rows; the text scrolled inside it.
        inside = [r.row(y)[9:20] for y in range(5, 9)]
        self.assertEqual(inside, ["      third", "", "fourth", "fifth"])
        self.assertEqual(r.row(4), "")
        self.assertEqual(r.attr(10, 5), 0x1E)
        self.assertEqual(r.attr(20, 8), 0x1E)
        self.assertEqual(r.attr(21, 5), 0x07)

    def test_teletype_tabs_cr_bs_and_colours_kept(self):
        r = probe("teletype")
        self.assertEqual(r.row(1), "X       b       c")
        self.assertEqual(r.row(2), "123456!8")
        self.assertEqual(r.row(3), "0" * 80)
        self.assertEqual(r.row(24), "1" * 80)
        self.assertEqual(r.row(25), "last line")
        self.assertEqual(r.attr(1, 1), 0x07)  # printf ignores textattr

    def test_last_cell_scrolls_and_cursor_waits_on_a_blank_last_row(self):
        r = probe("fill")
        # 25 full rows: writing the last cell scrolled the first row away.
        self.assertEqual(r.row(1), "B" * 80)
        self.assertEqual(r.row(24), "Y" * 80)
        self.assertEqual(r.row(25), "")
        self.assertTrue(r.cursor.startswith("cursor 1 25"))

    def test_insline_and_delline_inside_a_window(self):
        r = probe("lines")
        self.assertEqual(r.screen[:7], ["line 1", "", "line 3", "line 4", "", "line 6", ""])
        self.assertEqual(r.attr(1, 5), 0x20)

    def test_movetext_overlap_and_rectangle_copies(self):
        r = probe("move")
        self.assertEqual(r.screen[:4], ["0101234567", "cdefghijij", "0101", "0 0"])

    def test_cursor_shapes(self):
        for keys, shape in [("", "lines 0 7 visible"), ("k", "lines 0 0 hidden"),
                            ("kk", "lines 2 5 visible")]:
            with self.subTest(keys=keys):
                self.assertIn(shape, probe("cursor", keys).cursor)


class Input(unittest.TestCase):
    def test_dos_widths_at_the_stream_boundary(self):
        r = probe("scan", "65541 -3 70000 fff8 2.5 abcdefghij{Enter}x")
        self.assertEqual(r.row(2), "n=6 a=5 b=-3 l=70000 p=FFF8 f=2.5 s=abcdefg")
        self.assertEqual(r.row(3), "[  -12|7   |beef|z|1.5|4000000000]")

    def test_ctrl_z_is_end_of_file_once(self):
        r = probe("eof", "12{Enter}{Ctrl-Z}abc{Enter}")
        self.assertEqual(r.screen[1:7], ["valor: 12", "r=1 v=12", "valor: ^Z", "r=-1 v=-1",
                                         "valor: abc", "r=0 v=-1"])

    def test_console_device_streams_and_descriptors(self):
        r = probe("con", "hola{Enter}{Ctrl-Z}sigue{Enter}otra{Enter}xyz{Enter}")
        self.assertEqual(r.screen[:12], ["hola", "leido: hola", "^Z", "fin de con", "-1 -1", "sigue",
                                         "tras clearerr: sigue", "otra", "otra vez: otra", "escrito en con",
                                         "xyz", "xyz"])

    def test_line_editing_backspace_and_capacity(self):
        r = probe("cgets", "abcdefg{Backspace}{Backspace}Z{Enter}")
        self.assertEqual(r.screen[:2], ["abcZ", "[abcZ] 4"])

    def test_line_input_echo_matches_the_text_and_a_long_paste_stays_one_line(self):
        r = probe("line", "12{Tab}{Backspace}{Backspace}{Backspace}7{Enter}" + "9" * 300 + "{Enter}x")
        self.assertEqual(r.screen[:2], ["7", "[7] 1"])
        self.assertEqual(r.screen[2:6], ["9" * 80] * 3 + ["9" * 15])
        self.assertEqual(r.row(7), "[...] 255")

    def test_extended_keys_and_ungetch_ahead_of_the_scan_code(self):
        r = probe("keys", "a{Up}b{Esc}")
        self.assertEqual(r.row(1), "117 97 0 88 72 98 27")

    def test_cin_and_c_input_share_one_buffer(self):
        r = probe("cin", "hola mundo{Enter}")
        self.assertEqual(r.row(2), "[hola] 32")

    def test_prompt_ignores_extended_keys_whose_scan_code_is_a_letter(self):
        # Delete's scan code is 'S', F7's is 'A'.
        r = probe("choice", "x{Del}{F7}n")
        self.assertEqual(r.row(1), "[n]")

    def test_polling_loop_sees_a_timed_key(self):
        r = probe("poll", "{wait 100}z")
        self.assertEqual(r.row(1), "122")

    def test_run_ends_when_the_script_is_used_up(self):
        r = run("magiro_probe", "cgets", keys="ab")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.row(1), "ab")


class TypedStreams(unittest.TestCase):
    def test_the_data_model_applies_whatever_the_host_type(self):
        r = probe("typed", "5 7 -9 3000000000{Enter}40000 3000000000{Enter}")
        # %d into a 32-bit int gives the 16-bit value; %ld into a 64-bit long
        # the 32-bit one; cin reads a 16-bit int as %d does.
        self.assertEqual(r.row(2), "5 7 -9 -1294967296|40000 3000000000")
        self.assertEqual(r.row(3), "-25536 -1294967296|4464 65535 705032704 2345")
        # %p of a pointer: its offset in the data segment.
        self.assertEqual(r.row(4), "0194 0196 ABCD")

    def test_a_format_that_is_not_a_literal_is_checked_at_run_time(self):
        for key, conversion in (("d", "%d"), ("f", "%f")):
            with self.subTest(conversion=conversion):
                r = probe("mismatch", key)
                self.assertNotIn(r.status, (0, SCRIPT_ENDED))
                self.assertIn(f"printf: {conversion} no acepta un texto".encode(), r.stderr)

    def test_getkey_gives_an_extended_key_as_one_value(self):
        r = probe("getkey", "a{Del}{F7}{Up}{Esc}")
        self.assertEqual(r.row(1), "61 153 141 148")

    def test_file_names_reach_the_host_as_utf8_and_file_streams_know_con(self):
        r = probe("names", "hola{Enter}")
        self.assertEqual(r.screen[:4], ["leido: dos", "hola", "tecleado: hola", "0 0"])
        self.assertEqual(r.files, ["ñandú.txt"])

    def test_the_memory_limit_fails_malloc_and_new(self):
        r = run("magiro_probe", "memory", keys="x", env={"MAGIRO_MEMORY": "20000"})
        self.assertEqual(r.row(1), "1 1")
        self.assertEqual(r.status, 0)

    def test_a_bad_memory_limit_is_refused(self):
        r = run("magiro_probe", "memory", keys="x", env={"MAGIRO_MEMORY": "mucho"})
        self.assertEqual(r.status, 2)
        self.assertIn(b"MAGIRO_MEMORY=mucho", r.stderr)


class Services(unittest.TestCase):
    def test_generator_clock_and_delay(self):
        r = probe("random")
        self.assertEqual(r.screen[:4], ["10982 130 346", "346", "1 1", "1 18"])

    def test_busy_waits_on_the_clock_see_time_pass(self):
        r = probe("busy", "")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.row(1), "1")

    def test_system_output_is_captured_on_the_screen(self):
        r = probe("system")
        self.assertEqual(r.screen[:4], ["antes", "hola", "adiós", "después 0"])


if __name__ == "__main__":
    unittest.main()
