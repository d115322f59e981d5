"""quarnel-list run as a user would run it: bytes on standard output, German messages on
standard error, and the exit status scripts rely on."""

import os
import random
import resource
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse
from pathlib import Path

import slow_fs

QUARNEL_LIST = os.environ["QUARNEL_LIST"]
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


def lines(*names):
    return b"".join(os.fsencode(name) + b"\r\n" for name in names)


class QuarnelListTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="quarnel-list-"))
        self.addCleanup(shutil.rmtree, self.root, True)
        self.config = self.root / "config"
        self.tree = self.root / "Baum"
        (self.tree / "B").mkdir(parents=True)
        (self.tree / "a.txt").write_bytes(b"x")
        (self.tree / "B" / "b.txt").write_bytes(b"x")
        (self.tree / ".versteckt").write_bytes(b"x")

    def run_list(self, *arguments, cwd=None, prefix=(), settings=None, **extra_environment):
        environment = dict(os.environ, XDG_CONFIG_HOME=str(self.config), LANG="de_DE.UTF-8",
                           **extra_environment)
        if settings is not None:
            folder = self.config / "Kelvaro's Tools"
            folder.mkdir(parents=True, exist_ok=True)
            (folder / "Quarnel! 2.5.ini").write_text("[General]\nOptions=%s\n" % settings)
        return subprocess.run([*prefix, QUARNEL_LIST, *arguments], capture_output=True,
                              cwd=cwd, env=environment, timeout=60)

    def test_a_huge_settings_file_is_read_a_line_at_a_time(self):
        # 100 MB of short lines before the value; held whole in memory they took 1.2 GB
        folder = self.config / "Kelvaro's Tools"
        folder.mkdir(parents=True)
        (folder / "Quarnel! 2.5.ini").write_bytes(
            b"[Andere]\n" + b"x=1\n" * 25_000_000 + b"[General]\nOptions=10100011000110\n")
        limit = 400 * 1024 * 1024
        done = subprocess.run(
            [QUARNEL_LIST, str(self.tree / "a.txt")], capture_output=True, timeout=60,
            env=dict(os.environ, XDG_CONFIG_HOME=str(self.config)),
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        self.assertEqual((done.returncode, done.stdout), (0, lines(str(self.tree / "a.txt"))))

    def test_expands_a_folder_in_the_walks_order_with_crlf_bytes(self):
        done = self.run_list("--options", "10100011000110", str(self.tree))
        self.assertEqual(done.returncode, 0, done.stderr)
        t = str(self.tree)
        self.assertEqual(done.stdout, lines(t, t + "/a.txt", t + "/B/b.txt", t + "/B"))
        self.assertEqual(done.stderr, b"")

    def test_options_come_from_the_argument_or_the_settings(self):
        (self.tree / "Zebra.txt").write_bytes(b"x")
        # the defaults: sorted names of files
        self.assertEqual(self.run_list(str(self.tree)).stdout,
                         lines("a.txt", "b.txt", "Zebra.txt"))
        # the stored value, as the desktop program reads it: folders only, upper case
        self.assertEqual(self.run_list(str(self.tree), settings="01011000100110").stdout,
                         lines("B", "BAUM"))
        # an empty value: every flag off, so full names in the given order, no expansion
        done = self.run_list("--options", "", str(self.tree / "a.txt"), str(self.tree))
        self.assertEqual(done.stdout, lines(str(self.tree / "a.txt"), str(self.tree)))

    def test_relative_names_are_made_full_without_resolving_links(self):
        (self.root / "Verweis").symlink_to(self.tree)
        done = self.run_list("--options", "10100011000100", "Verweis/./a.txt", "Verweis/B/..",
                             "./", cwd=self.root)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, lines(str(self.root / "Verweis/a.txt"),
                                            str(self.root / "Verweis"), str(self.root)))

    def test_a_step_out_of_a_folder_reached_through_a_link_finds_what_the_shell_finds(self):
        # the shell stands in Abkürzung, a link to Baum/B; "../a.txt" there is Baum/a.txt
        (self.root / "Abkürzung").symlink_to(self.tree / "B")
        (self.root / "a.txt").write_bytes(b"nicht diese")
        here = self.root / "Abkürzung"
        environment = dict(os.environ, XDG_CONFIG_HOME=str(self.config), PWD=str(here))
        done = subprocess.run([QUARNEL_LIST, "--options", "10100011000110", "../a.txt",
                               "b.txt"], capture_output=True, cwd=here, env=environment,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, lines(str(self.tree / "a.txt"), str(here / "b.txt")))
        # a name the kernel does not find is missing, even where its text form names a file
        (self.root / "nur-hier.txt").write_bytes(b"nicht diese")
        (self.root / "fehlt").mkdir()
        (self.root / "fehlt" / "a.txt").write_bytes(b"nicht diese")
        done = self.run_list("--options", "10100011000110", "Abkürzung/../nur-hier.txt",
                             "Abkürzung/../fehlt/a.txt", cwd=self.root)
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        missing = ("Quarnel! 2.5: Der Name '%s'\nist nicht (mehr) vorhanden oder nicht "
                   "erreichbar und wird daher nicht berücksichtigt.\n")
        self.assertEqual(done.stderr.decode("utf-8"),
                         missing % (self.tree / "nur-hier.txt")
                         + missing % (self.root / "Abkürzung/../fehlt/a.txt")
                         + "Quarnel! 2.5: Die Liste ist leer; die Zwischenablage bleibt, wie "
                         "sie war.\n")

    def test_skipped_names_give_messages_and_status_1_but_the_list_still_comes(self):
        done = self.run_list("--options", "10100011000110", str(self.tree / "weg.txt"),
                             str(self.tree / "wer?.txt"), str(self.tree / "a.txt"))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, lines(str(self.tree / "a.txt")))
        self.assertEqual(
            done.stderr.decode("utf-8"),
            "Quarnel! 2.5: Der Name '%s/weg.txt'\nist nicht (mehr) vorhanden oder nicht "
            "erreichbar und wird daher nicht berücksichtigt.\n"
            "Quarnel! 2.5: Der Verzeichnisname '%s/wer?.txt'\nenthält ungültige Zeichen und "
            "wird daher nicht berücksichtigt.\n" % (self.tree, self.tree))
        # names the options leave out are not skipped
        done = self.run_list("--options", "10101000000100", str(self.tree / "a.txt"))
        self.assertEqual((done.returncode, done.stdout), (0, b""))

    def test_uris_as_file_managers_pass_them_are_taken_and_a_location_without_folder_is_said(self):
        (self.tree / "mit Blank ä.txt").write_bytes(b"x")
        # no D-Bus session: GIO knows no mount, so the share has no folder here
        done = self.run_list("--options", "10100011000110",
                             "smb://anna:geheim@fs01/Projekte%202026/Akte/",
                             "file://" + urllib.parse.quote(str(self.tree / "mit Blank ä.txt")),
                             "file://localhost" + urllib.parse.quote(str(self.tree / "B") + "/"),
                             DBUS_SESSION_BUS_ADDRESS="unix:path=" + str(self.root / "kein-bus"))
        self.assertEqual(done.returncode, 1)
        t = str(self.tree)
        self.assertEqual(done.stdout, lines(t + "/mit Blank ä.txt", t + "/B", t + "/B/b.txt"))
        self.assertEqual(
            done.stderr.decode("utf-8"),
            "Quarnel! 2.5: Der Ort 'smb://fs01/Projekte 2026/Akte'\nist ein Netzwerkort, den "
            "Quarnel! nicht lesen kann, weil er nicht als Ordner eingebunden ist, und wird daher "
            "nicht berücksichtigt.\nIst er im Dateimanager geöffnet, fehlt dem System dafür "
            "gvfs-fuse (GNOME und verwandte Arbeitsumgebungen) oder kio-fuse (KDE).\n")

    def test_a_list_that_cannot_be_written_whole_gives_status_3(self):
        environment = dict(os.environ, XDG_CONFIG_HOME=str(self.config))
        for output in (">/dev/full", ">&-"):  # a full disk, a closed output
            done = subprocess.run(["/bin/sh", "-c", 'exec "$0" "$1" ' + output, QUARNEL_LIST,
                                   str(self.tree)], capture_output=True, env=environment,
                                  timeout=60)
            self.assertEqual(done.returncode, 3, output)
            self.assertIn("nicht vollständig ausgegeben".encode(), done.stderr)

    def test_usage_errors_give_status_2_and_help_gives_0(self):
        for arguments in [(), ("--gibtsnicht", str(self.tree)), ("--options",)]:
            done = self.run_list(*arguments)
            self.assertEqual(done.returncode, 2, arguments)
            self.assertEqual(done.stdout, b"")
            self.assertTrue(done.stderr.startswith(b"Quarnel! 2.5: "), done.stderr)
            self.assertIn("Aufruf: quarnel-list".encode(), done.stderr)
        done = self.run_list("--help")
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.startswith("Aufruf: quarnel-list".encode()))
        # after "--" a leading dash is a name
        (self.root / "-x.txt").write_bytes(b"x")
        done = self.run_list("--options", "10100011000110", "--", "-x.txt", cwd=self.root)
        self.assertEqual((done.returncode, done.stdout), (0, lines(str(self.root / "-x.txt"))))

    @unittest.skipUnless(os.geteuid() == 0, "needs root: it runs quarnel-list as the user "
                         "nobody (setpriv), whom the superuser can lock out of a folder")
    def test_a_folder_that_cannot_be_read_is_reported_after_the_list(self):
        (self.tree / "B" / "gesperrt").mkdir()
        (self.tree / "B" / "gesperrt" / "geheim.txt").write_bytes(b"x")
        os.chmod(self.root, 0o755)
        t = str(self.tree)
        # The superuser reads it anyway: this shows what the other user must miss.
        done = self.run_list("--options", "10100011000110", t)
        self.assertIn(b"geheim.txt", done.stdout)

        os.chmod(self.tree / "B" / "gesperrt", 0)
        done = self.run_list("--options", "10100011000110", t, prefix=NOBODY)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(done.stdout, lines(t, t + "/a.txt", t + "/B/b.txt", t + "/B",
                                            t + "/B/gesperrt"))
        self.assertEqual(done.stderr.decode("utf-8"),
                         "Quarnel! 2.5: Das Verzeichnis '%s/B/gesperrt'\nkonnte nicht gelesen "
                         "werden. Sein Inhalt fehlt in der Liste.\n" % t)

    def test_names_that_are_not_text_keep_one_line_each(self):
        (self.tree / b"m\xe4rz\nneu.txt".decode("utf-8", "surrogateescape")).write_bytes(b"x")
        done = self.run_list("--options", "10010001000110", str(self.tree))
        self.assertEqual(sorted(done.stdout.split(b"\r\n")),
                         sorted([b"", b"Baum", b"a.txt", b"m?rz?neu.txt", b"b.txt", b"B"]))
        # and says so, with the real name's bytes
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.decode("utf-8"),
                         "Quarnel! 2.5: Der Name '%s/m\\xE4rz\\x0Aneu.txt'\nenthält Zeichen, die "
                         "in keiner Textzeile stehen können (hier als \\x.. gezeigt). Die Liste "
                         "zeigt dafür \"?\", bei einem Verzeichnis auch in den Pfaden darunter; so "
                         "geschrieben gibt es den Namen nicht.\n" % self.tree)

    def test_a_slow_share_gives_the_bytes_of_a_plain_disk(self):
        reason = slow_fs.Unavailable()
        if reason:
            (self.fail if slow_fs.MUST_MOUNT else self.skipTest)(reason)
        # irregular: each folder under a random earlier one, so listings end at different times
        chance = random.Random(17)
        folders = [self.tree]
        for number in range(40):
            folder = chance.choice(folders) / ("Ordner %d ä" % number)
            folder.mkdir()
            folders.append(folder)
            for file in range(chance.randrange(6)):
                (folder / ("datei-%d.txt" % file)).write_bytes(b"x")
        (folders[5] / "Verweis").symlink_to("../..")  # listed, never walked
        plain = str(self.root).encode() + b"/"
        for cache_seconds in (0, 1):
            with slow_fs.SlowShare(self.root, delay_ms=2, cache_seconds=cache_seconds) as share:
                for options in ("10100011000110", "01100011000110", "10010001000110",
                                "01010101000110"):
                    with self.subTest(cache_seconds=cache_seconds, options=options):
                        expected = self.run_list("--options", options, str(self.tree))
                        done = self.run_list("--options", options, share + "/Baum")
                        self.assertEqual(done.returncode, expected.returncode, done.stderr)
                        self.assertEqual(done.stdout.replace(share.encode() + b"/", plain),
                                         expected.stdout)


if __name__ == "__main__":
    unittest.main()
